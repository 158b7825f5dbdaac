// Keyboard handling that the main window's message loop does itself. It is
// the part of IsDialogMessage that the window needs, and not IsDialogMessage
// itself: that treats Enter as "press the default button" and swallows it
// before the single-line text box sees it, so Enter would never send the
// box's line. And the log is an editable text that would take Tab as a
// character: Tab must move the focus before the log turns it into one.
#pragma once

#include <windows.h>

#include <span>

namespace app {

// Tab and Shift+Tab move the focus along `tabOrder` (wrapping around) and
// show the focus from then on; Enter presses a push button that has the
// focus. Returns true when `msg` was used and must not be dispatched.
bool HandleNavigationKey(const MSG& msg, std::span<const HWND> tabOrder);

}  // namespace app
