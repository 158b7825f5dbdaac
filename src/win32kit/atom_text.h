// The text of a global atom, the way every side of the window-message channel
// reads it.
#pragma once

#include <windows.h>

#include <string>

namespace win32kit {

// Empty when the atom does not exist; the atom keeps its references.
std::string AtomText(ATOM atom);

}  // namespace win32kit
