// Decoding of the player's notification messages into log lines.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace winmsg {

// Reads a global atom's text and drops one reference of it.
using AtomReader = std::function<std::string(std::uint16_t atom)>;

// The log line for one notification, or nothing for a code that is not the
// player's. `code` is the message's wParam, a signed 32-bit value: a 64-bit
// wParam carries it in its low 32 bits, whatever a sender leaves above them.
// `argument` is its lParam. The atom reader is called exactly once for the
// codes that carry a text atom, with the atom number from the low 16 bits of
// `argument`, and never otherwise.
std::optional<std::string> NotificationLine(std::int32_t code, std::int64_t argument,
                                            const AtomReader& readAtom);

}  // namespace winmsg
