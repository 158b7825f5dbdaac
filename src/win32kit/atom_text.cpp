#include "win32kit/atom_text.h"

namespace win32kit {

std::string AtomText(ATOM atom) {
  // An atom's text holds at most 255 characters.
  char buffer[256];
  const UINT length = GlobalGetAtomNameA(atom, buffer, sizeof buffer);
  return std::string(buffer, length);
}

}  // namespace win32kit
