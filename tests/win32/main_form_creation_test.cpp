// A main window that cannot be made: one failure, one report, a clean end.
// A hook on this thread refuses to create one kind of control, as the system
// does when it runs out of resources.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "app/win32/application.h"
#include "app/win32/mainunit.h"
#include "main_form_design.h"
#include "win32kit/window_text.h"

namespace {

// What the hook saw, and which class it refuses.
struct HookState {
  // Compared without regard to case, as window class names are.
  std::string refusedClass;
  // Counts dialogs when they are created, while reportTexts fills when they are activated.
  int reportsShown = 0;
  std::vector<std::string> reportTexts;
};
// Global because a hook procedure gets no pointer of its own; the fixture resets it before each
// test.
HookState hookState;

// The class may be given as an atom or as a string. A zero high word means an atom, which must not
// be read as text.
bool IsDialog(const CREATESTRUCTA& created) {
  return created.lpszClass == MAKEINTATOM(32770) ||
         (HIWORD(reinterpret_cast<ULONG_PTR>(created.lpszClass)) != 0 &&
          std::string(created.lpszClass) == "#32770");
}

LRESULT CALLBACK RefuseOneClass(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTA& created = *reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
    if (IsDialog(created)) ++hookState.reportsShown;
    // Returning nonzero here cancels the creation, so CreateWindowEx gives its caller null.
    if (HIWORD(reinterpret_cast<ULONG_PTR>(created.lpszClass)) != 0 &&
        lstrcmpiA(created.lpszClass, hookState.refusedClass.c_str()) == 0)
      return 1;
  }
  if (code == HCBT_ACTIVATE) {
    // A report is read and answered as a user would.
    const auto box = reinterpret_cast<HWND>(wParam);
    char className[16] = {};
    GetClassNameA(box, className, sizeof className);
    if (std::string(className) == "#32770") {
      hookState.reportTexts.push_back(win32kit::WindowText(GetDlgItem(box, 0xFFFF)));
      // Posted, not sent: the box is still being activated inside this hook, and its own message
      // loop must take the click to close it.
      PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class RefusedControl : public testing::TestWithParam<const char*> {
 protected:
  RefusedControl() {
    hookState = HookState{};
    hookState.refusedClass = GetParam();
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    // The state is filled before the hook goes in, so no creation is judged by the last test's
    // class.
    hook_ = SetWindowsHookExA(WH_CBT, RefuseOneClass, nullptr, GetCurrentThreadId());
  }
  ~RefusedControl() override { UnhookWindowsHookEx(hook_); }

 private:
  HHOOK hook_;
};

TEST_P(RefusedControl, TheWindowIsNotMadeAndItsFailureIsThrownUnreported) {
  try {
    app::TMainForm form;
    FAIL() << "the window was made without its " << GetParam();
  } catch (const std::exception& failure) {
    EXPECT_EQ(std::string(failure.what()), std::string("Cannot create ") + GetParam());
  }
  // The constructor only throws; showing a report is left to RunApplication.
  EXPECT_EQ(hookState.reportsShown, 0);
  EXPECT_EQ(FindWindowA(nullptr, main_form::kMainWindowCaption), nullptr);
}

TEST_P(RefusedControl, TheProgramReportsItOnceAndEndsWithExitCode1) {
  EXPECT_EQ(app::RunApplication(SW_SHOWNORMAL), 1);
  // For "EDIT" the single report reads "Cannot create EDIT.", the exception's text plus a full
  // stop.
  EXPECT_EQ(hookState.reportTexts,
            std::vector<std::string>{std::string("Cannot create ") + GetParam() + "."});
  EXPECT_EQ(hookState.reportsShown, 1);
  EXPECT_EQ(FindWindowA(nullptr, main_form::kMainWindowCaption), nullptr);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, RefusedControl,
                         testing::Values("msctls_trackbar32", "EDIT", "QuillomarexPanel"));

}  // namespace
