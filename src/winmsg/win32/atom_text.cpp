/*
 * Copies a global atom's text out of the table, either leaving its references alone or dropping
 * one.
 */
#include "winmsg/win32/atom_text.h"

#include <windows.h>

#include "player/player_contract.h"

namespace winmsg {

std::string AtomText(std::uint16_t atom) {
  char buffer[player::kMaxAtomText + 1];
  const UINT length = GlobalGetAtomNameA(atom, buffer, sizeof buffer);
  return std::string(buffer, length);
}

std::string ReadAtomText(std::uint16_t atom) {
  std::string text = AtomText(atom);
  // Comes after the read, because dropping the last reference removes the text.
  GlobalDeleteAtom(atom);
  return text;
}

}  // namespace winmsg
