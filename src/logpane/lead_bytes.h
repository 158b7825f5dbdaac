// Double-byte code pages: a lead byte and the trail byte after it are one
// character. Every caret move, selection, wrap and width works in whole
// characters, so none ever stands between the two bytes.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace logpane {

// lead[b]: the byte b begins a double-byte character. All false: a
// single-byte code page.
using LeadBytes = std::array<bool, 256>;

// The lead bytes of the Japanese code page 932, for tests and tools.
LeadBytes CodePage932LeadBytes();

// A code page's lead bytes are all high bytes; a table that says otherwise
// is not believed for the bytes that make line breaks and blanks.
inline bool IsLeadByte(const LeadBytes& lead, char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 && lead[byte];
}
inline bool IsTrailByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x40 && byte <= 0xFE;
}

// How many bytes the character at `at` takes: 2 for a lead byte with a trail
// byte after it (a lead byte before CR LF or at the end stands alone), else 1.
inline std::size_t CharLength(std::string_view bytes, std::size_t at, const LeadBytes& lead) {
  return at + 1 < bytes.size() && IsLeadByte(lead, bytes[at]) && IsTrailByte(bytes[at + 1]) ? 2 : 1;
}

// The start of the character that holds the byte at `at`, where `from` (at or
// before `at`) is known to start a character. Its cost is the run of lead
// bytes just before `at`, not the distance from `from`: a byte that is no
// lead byte always ends a character.
std::size_t CharStart(std::string_view bytes, std::size_t from, std::size_t at,
                      const LeadBytes& lead);

}  // namespace logpane
