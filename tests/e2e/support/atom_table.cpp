/*
 * Takes a snapshot of the global string atoms by asking for the text of each possible number and
 * keeping those that have one.
 */
#include "support/atom_table.h"

#include "winmsg/win32/atom_text.h"

namespace e2e {

std::map<ATOM, std::string> StringAtoms() {
  std::map<ATOM, std::string> atoms;
  // A 16-bit ATOM as counter would wrap after 0xFFFF and never end the loop.
  for (unsigned number = 0xC000; number <= 0xFFFF; ++number) {
    std::string text = winmsg::AtomText(static_cast<ATOM>(number));
    if (!text.empty()) atoms.emplace(static_cast<ATOM>(number), std::move(text));
  }
  return atoms;
}

}  // namespace e2e
