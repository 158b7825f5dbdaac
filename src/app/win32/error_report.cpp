#include "app/win32/error_report.h"

#include <string>

#include "app/form_texts.h"
#include "app/error_text.h"

namespace app {

void ShowException(HWND owner, std::string_view message) {
  // A control that holds the mouse (a dragged track-bar thumb) would keep it
  // through the modal box.
  if (GetCapture() != nullptr) ReleaseCapture();
  HWND focus = GetFocus();
  const std::string text = ErrorReportText(message);
  MessageBoxA(owner, text.c_str(), APPLICATION_TITLE, MB_OK | MB_ICONERROR);
  if (focus != nullptr && IsWindow(focus)) SetFocus(focus);
}

}  // namespace app
