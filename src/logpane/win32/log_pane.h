// The log pane's window class: an editable, word-wrapping text box for a log
// that only grows. It is made as a multi-line edit control is (ES_MULTILINE,
// ES_AUTOVSCROLL, ES_WANTRETURN, a border) and reads its style as the edit
// control does: its dialog code, Enter, read-only (EM_SETREADONLY) and the
// room the border takes. It answers the edit control's messages with their
// meanings (WM_GETTEXT, EM_GETSEL, EM_LINEINDEX, ... count wrapped rows as
// lines), shows itself to screen readers as an edit control (and to UI
// Automation through a provider of its own, uia_provider.h), and paints only
// the rows in view. The program's lines go in through its own message, whose
// cost does not grow with the text.
//
// The parent hears what the edit control tells it, in the same order:
// EN_SETFOCUS and EN_KILLFOCUS; EN_MAXTEXT when a limit cut an insertion;
// EN_UPDATE and then EN_CHANGE around each change of the text by the user or
// by EM_REPLACESEL, WM_CUT, WM_CLEAR, WM_PASTE or WM_UNDO (none when nothing
// changed, and none for WM_SETTEXT, which a multi-line edit control does not
// report either); EN_VSCROLL when the user's keys, mouse or wheel, or a
// scroll message, moved the view. The program's own lines (LPM_APPENDLINE)
// send none of these: EN_CHANGE means a change that the user or an edit
// message made, and the appends are the program's own, as WM_SETTEXT is.
// Screen readers still hear of them (EVENT_OBJECT_VALUECHANGE once a batch is
// shown), and an append costs the parent nothing.
#pragma once

#include <windows.h>

#include <exception>
#include <string>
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

// Gives the pane the name that screen readers announce. The standard proxy
// for an edit control names it after the static control just before it in
// the window order, visible or not, as a dialog's label stands before its
// box: the pane gets a hidden one with `name`. Throws when it cannot be made.
void SetAccessibleName(HWND pane, const char* name);
// The name that screen readers announce: the text of the static control
// before the pane (as SetAccessibleName makes it), or none.
std::string AccessibleName(HWND pane);

}  // namespace logpane
