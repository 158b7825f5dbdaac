// The log pane's window class: an editable, word-wrapping text box for a log
// that only grows. It answers the edit control's messages with their
// meanings (WM_GETTEXT, EM_GETSEL, EM_LINEINDEX, ... count wrapped rows as
// lines), so other programs and screen readers read it as they read an edit
// control, and paints only the rows in view. Appends go through its own
// message, whose cost does not grow with the text.
#pragma once

#include <windows.h>

namespace logpane {

inline constexpr char kLogPaneClass[] = "QuillomarexLogPane";

// Adds bytes to the end whatever the selection: wParam their count, lParam
// the bytes. The caret stands after them, nothing is selected, and the view
// scrolls to the caret when it is next painted.
inline constexpr UINT LPM_APPEND = WM_USER + 0x200;
// TRUE when the text is empty or ends with CR LF.
inline constexpr UINT LPM_ATLINESTART = WM_USER + 0x201;

// Registers the class in this module, once.
void RegisterLogPaneClass();

}  // namespace logpane
