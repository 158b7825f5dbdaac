// The log pane's window class: an editable, word-wrapping text box for a log
// that only grows. It answers the edit control's messages with their
// meanings (WM_GETTEXT, EM_GETSEL, EM_LINEINDEX, ... count wrapped rows as
// lines), shows itself to screen readers as an edit control, and paints only
// the rows in view. The program's lines go in through its own message, whose
// cost does not grow with the text.
#pragma once

#include <windows.h>

#include <exception>
#include <string_view>

namespace logpane {

inline constexpr char kLogPaneClass[] = "QuillomarexLogPane";

// Adds a line of the program's log at the end, whatever the selection:
// wParam the line's byte count, lParam its bytes (NULs allowed). The line
// starts a line of its own (logpane/log_append.h). Unless the user holds the
// left button in the pane, the caret stands after it with nothing selected,
// and the view scrolls to it when it is next shown.
inline constexpr UINT LPM_APPENDLINE = WM_USER + 0x200;

// What the program does with a failure (out of memory, ...) that stopped a
// message of the pane: the edit or append is not made, and the pane
// reports it here, once, and goes on.
using FailureReport = void (*)(HWND pane, std::exception_ptr failure) noexcept;

// Registers the class in this module once; every pane of the process
// reports its failures to the last `report` given.
void RegisterLogPaneClass(FailureReport report);

// Appends `text` as a line of the log (LPM_APPENDLINE).
void AppendLine(HWND pane, std::string_view text);

}  // namespace logpane
