// A failure inside the pane (out of memory for a line) is reported to the
// program once, and the program shows it in its error report; the log stays
// as it was, and the pane goes on working. The failure is injected: large
// allocations fail while a test asks for it.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <commctrl.h>

#include "app/error_text.h"
#include "app/form_texts.h"
#include "app/win32/mainunit.h"
#include "log_pane_fixture.h"
#include "main_form_design.h"

namespace {

// Allocations of at least this many bytes fail while a test asks for it.
std::atomic<std::size_t> failFrom{static_cast<std::size_t>(-1)};

}  // namespace

void* operator new(std::size_t size) {
  if (size >= failFrom.load()) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// Not inlined: the compiler would take the pair for a mismatch of new and free.
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

std::vector<std::pair<HWND, std::string>> reports;

void Record(HWND pane, std::exception_ptr failure) noexcept {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    reports.emplace_back(pane, error.what());
  } catch (...) {
    reports.emplace_back(pane, "?");
  }
}

TEST(LogPaneFailure, AnAppendWithoutMemoryIsReportedOnceAndChangesNothing) {
  reports.clear();
  logpane_test::PaneFixture log(&Record);
  logpane::AppendLine(log.Pane(), "before");
  const std::string before = log.Text();
  const std::string huge(1 << 22, 'x');
  failFrom = huge.size();
  logpane::AppendLine(log.Pane(), huge);
  failFrom = static_cast<std::size_t>(-1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, log.Pane());
  EXPECT_EQ(reports[0].second, std::bad_alloc().what());
  EXPECT_EQ(log.Text(), before);
  logpane::AppendLine(log.Pane(), "after");
  EXPECT_EQ(log.Text(), before + "after\r\n");
  EXPECT_EQ(reports.size(), 1u);
}

// The program's error report, read while it is open and closed with OK.
std::vector<std::string> boxesSeen;

void CALLBACK CloseErrorReport(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND box = FindWindowA("#32770", app::APPLICATION_TITLE);
  if (box == nullptr) return;
  KillTimer(nullptr, timer);
  boxesSeen.push_back(win32kit::WindowText(GetDlgItem(box, 0xFFFF)));
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

TEST(LogPaneFailure, TheProgramShowsThePanesFailureInItsErrorReport) {
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  app::TMainForm form;
  form.Show(SW_SHOWNORMAL);
  const HWND log =
      GetDlgItem(GetDlgItem(form.Window(), main_form::kGroupBox1.id), main_form::kMSGMemo.id);
  form.AddLogLine("before");
  boxesSeen.clear();
  const std::string huge(1 << 22, 'x');
  SetTimer(nullptr, 0, 20, CloseErrorReport);
  failFrom = huge.size();
  form.AddLogLine(huge);
  failFrom = static_cast<std::size_t>(-1);
  ASSERT_EQ(boxesSeen.size(), 1u);
  EXPECT_EQ(boxesSeen[0], app::ErrorReportText(std::bad_alloc().what()));
  EXPECT_EQ(win32kit::WindowText(log), "before\r\n");
}

}  // namespace
