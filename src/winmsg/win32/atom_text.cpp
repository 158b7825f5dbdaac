#include "winmsg/win32/atom_text.h"

#include <windows.h>

#include "win32kit/atom_text.h"

namespace winmsg {

std::string ReadAtomText(std::uint16_t atom) {
  std::string text = win32kit::AtomText(atom);
  GlobalDeleteAtom(atom);
  return text;
}

}  // namespace winmsg
