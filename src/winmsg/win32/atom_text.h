// Texts that the player passes as global atoms.
#pragma once

#include <cstdint>
#include <string>

namespace winmsg {

// The atom's text (empty when it cannot be read); drops one reference of the
// atom either way, since the receiver of an atom is the one who deletes it.
std::string ReadAtomText(std::uint16_t atom);

}  // namespace winmsg
