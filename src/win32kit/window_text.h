// A window's text as the window reports it now, for this program's windows
// and another program's alike.
#pragma once

#include <windows.h>

#include <string>

namespace win32kit {

// Empty when the window has none, or does not answer in time.
std::string WindowText(HWND window);

}  // namespace win32kit
