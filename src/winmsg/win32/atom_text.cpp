#include "winmsg/win32/atom_text.h"

#include <windows.h>

namespace winmsg {

std::string ReadAtomText(std::uint16_t atom) {
  // Atom texts hold at most 255 characters; the buffer is ample.
  char buffer[2048];
  const UINT length = GlobalGetAtomNameA(atom, buffer, sizeof buffer);
  GlobalDeleteAtom(atom);
  return std::string(buffer, length);
}

}  // namespace winmsg
