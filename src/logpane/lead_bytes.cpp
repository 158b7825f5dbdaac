/*
 * Builds a lead-byte table, and finds a character's start by backing over lead bytes and then
 * stepping forward in whole characters.
 */
#include "logpane/lead_bytes.h"

namespace logpane {

LeadBytes CodePage932LeadBytes() {
  LeadBytes lead{};
  for (int byte = 0x81; byte <= 0x9F; ++byte) lead[byte] = true;
  for (int byte = 0xE0; byte <= 0xFC; ++byte) lead[byte] = true;
  return lead;
}

std::size_t CharStart(std::string_view bytes, std::size_t from, std::size_t at,
                      const LeadBytes& lead) {
  std::size_t start = at;
  while (start > from && IsLeadByte(lead, bytes[start - 1])) --start;
  // Bytes 81 81 41 with `at` 2 and 81 a lead byte: start backs up to 0, steps 2, and stays at 2.
  for (std::size_t length = CharLength(bytes, start, lead); start + length <= at;
       length = CharLength(bytes, start, lead))
    start += length;
  return start;
}

}  // namespace logpane
