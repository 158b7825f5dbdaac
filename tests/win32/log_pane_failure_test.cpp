// A failure inside the pane (out of memory for a line) is reported to the
// program once, the log stays as it was, and the pane goes on working.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "log_pane_fixture.h"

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

}  // namespace
