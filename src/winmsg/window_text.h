// A window's text as the window reports it now.
#pragma once

#include <windows.h>

#include <string>

namespace winmsg {

std::string WindowText(HWND window);

}  // namespace winmsg
