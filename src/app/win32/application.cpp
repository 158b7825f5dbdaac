/*
 * Runs the program for its caller: readies the common controls, builds and shows the form, then
 * pumps messages until WM_QUIT or a GetMessageA failure.
 */
#include "app/win32/application.h"

#include <windows.h>
#include <commctrl.h>

#include <exception>

#include "app/win32/error_report.h"
#include "app/win32/mainunit.h"

namespace app {
namespace {

int RunMessageLoop(TMainForm& form) {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (!form.PreTranslateMessage(msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // Checked after each message, also one that navigation used up, so log lines whose wake-up
    // post failed still reach the log.
    form.AppendPostedLinesIfWakeFailed();
  }
  return 0;
}

}  // namespace

int RunApplication(int showCommand) {
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  try {
    TMainForm MainForm;
    MainForm.Show(showCommand);
    return RunMessageLoop(MainForm);
  } catch (const std::exception& failure) {
    ShowException(nullptr, failure.what());
    return 1;
  }
}

}  // namespace app
