// Texts that travel as global atoms: the caption of a registration, the
// texts of the player's notifications. The side that receives an atom reads
// it and deletes it; the sender never deletes an atom that it sent.
#pragma once

#include <cstdint>
#include <string>

namespace winmsg {

// The atom's text as the table holds it, empty when the atom does not exist.
// The atom keeps its references.
std::string AtomText(std::uint16_t atom);

// The receiver's read: the atom's text (empty when it cannot be read), then
// one reference of the atom dropped, either way.
std::string ReadAtomText(std::uint16_t atom);

}  // namespace winmsg
