// The system's own text for an error number, as Windows words it in the
// user's language.
#pragma once

#include <windows.h>

#include <string>

namespace win32kit {

// Without its closing line break; "error N" when the system has no text.
std::string SystemMessage(DWORD error);

}  // namespace win32kit
