/*
 * Turns raw bytes and numbers into short readable texts, keeping no state between calls.
 * QuotedHead builds on Quoted, so both escape alike; the number texts are printed into fixed
 * buffers.
 */
#include "stand_in_player/text_format.h"

#include <cstdio>

namespace stand_in {

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, 0xE9 would be negative and pass the test for control bytes below.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          // Backslash, x, two digits and the closing NUL.
          char escaped[5];
          std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string QuotedHead(std::string_view text, std::size_t shown) {
  // The limit counts bytes before escaping, so the result can be longer than `shown`.
  if (text.size() <= shown) return Quoted(text);
  return Quoted(text.substr(0, shown)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string ClockText(std::int64_t seconds) {
  char text[32];
  // 3725 seconds give 1, 62 % 60 = 2 and 5: "01:02:05".
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

std::string AtomNumber(std::uint16_t atom) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", atom);
  return text;
}

}  // namespace stand_in
