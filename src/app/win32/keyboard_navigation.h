// Keyboard handling that the main window's message loop does itself, instead of
// dialog-style handling that would swallow Enter before the text box sees it.
#pragma once

#include <windows.h>

#include <span>

namespace app {

// Tab and Shift+Tab move the focus along `tabOrder` (wrapping around); Enter
// presses a push button that has the focus. Returns true when `msg` was used
// and must not be dispatched.
bool HandleNavigationKey(const MSG& msg, std::span<const HWND> tabOrder);

}  // namespace app
