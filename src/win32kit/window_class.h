// Window classes of this program, registered once per process.
#pragma once

#include <windows.h>

namespace win32kit {

// Registers the class unless this module has it already. Throws
// std::runtime_error when the system refuses it.
void RegisterClassOnce(const WNDCLASSA& windowClass);

}  // namespace win32kit
