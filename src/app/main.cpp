/*
 * Starts the program: readies the common controls, builds and shows the form, then pumps messages,
 * turning an exception from the form or the loop into a report and exit code 1.
 */
#include <windows.h>
#include <commctrl.h>

#include <exception>

#include "app/error_report.h"
#include "app/mainunit.h"

namespace {

int RunMessageLoop(app::TMainForm& form) {
  MSG msg;
  // GetMessageA gives 0 for WM_QUIT and -1 on failure; both end the loop.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (form.PreTranslateMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  try {
    app::TMainForm MainForm;
    MainForm.Show(showCommand);
    return RunMessageLoop(MainForm);
  } catch (const std::exception& failure) {
    app::ShowException(nullptr, failure.what());
    return 1;
  }
}
