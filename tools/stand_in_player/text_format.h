// Texts that the stand-in player shows or sends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace stand_in {

// The text in double quotes, as one readable line whatever bytes it holds:
// backslash, quote and control bytes are escaped (\\, \", \r, \n, \t, \xNN).
std::string Quoted(std::string_view text);

// Quoted, but of the first `shown` bytes only when the text is longer, with
// "... (N bytes)" after it: the log line of a huge text stays small.
std::string QuotedHead(std::string_view text, std::size_t shown);

// A timeline text, "HH:MM:SS"; hours go on past 99.
std::string ClockText(std::int64_t seconds);

// An atom number as the registration and notification lines show it: 0xC0AB.
std::string AtomNumber(std::uint16_t atom);

}  // namespace stand_in
