// The notification decoder on arbitrary (code, argument, atom text): the
// promises of its interface and of the message's definition, checked by
// comparing calls with each other, each code's kind as the contract gives
// it.
//
// Input: the code (4 bytes), the argument (8 bytes), then the atom's text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "player/player_contract.h"
#include "winmsg/notification.h"

namespace {

using fuzz::Require;
using namespace player;

// One decode against an atom table that holds `text` under every number and
// records the reads.
struct Decode {
  std::optional<std::string> line;
  std::vector<std::uint16_t> reads;
};

Decode Run(std::int32_t code, std::int64_t argument, const std::string& text) {
  Decode decode;
  decode.line = winmsg::NotificationLine(code, argument, [&](std::uint16_t atom) {
    decode.reads.push_back(atom);
    return text;
  });
  return decode;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const auto code = input.Number<std::int32_t>();
  const auto argument = input.Number<std::int64_t>();
  const std::string text(input.Rest());

  const Decode decode = Run(code, argument, text);
  const Notification* known = FindNotification(code);
  Require(decode.line.has_value() == (known != nullptr), "a line exactly for the player's codes");
  if (!known) {
    Require(decode.reads.empty(), "no atom read for other codes");
    return 0;
  }
  const std::string& line = *decode.line;

  if (known->kind == ArgumentKind::Atom) {
    Require(decode.reads == std::vector{static_cast<std::uint16_t>(argument & 0xFFFF)},
            "one atom read, of the argument's low 16 bits");
    // The text follows the code's prefix unchanged, and nothing else in the
    // line depends on the text or the argument.
    const std::string prefix = *Run(code, 0, "").line;
    Require(line == prefix + text, "atom line is prefix + atom text");
    Require(prefix.ends_with(": "), "atom prefix ends with a colon and a space");
    return 0;
  }
  Require(decode.reads.empty(), "no atom read for codes without an atom");

  // Only the 32-bit value of the argument counts.
  const auto value = static_cast<std::int32_t>(argument);
  Require(Run(code, value, text).line == line, "the argument's upper 32 bits do not count");

  if (known->kind == ArgumentKind::Number) {
    const std::string number = std::to_string(value);
    const std::string prefix = *Run(code, 0, "").line;
    Require(prefix.ends_with(": 0"), "number prefix ends with a colon and a space");
    Require(line == prefix.substr(0, prefix.size() - 1) + number,
            "number line is prefix + decimal");
  } else if (known->kind == ArgumentKind::None) {
    Require(line == *Run(code, 0, "").line, "no argument for a removed display");
  } else {
    // An enumeration: a value outside its list gives the line without a
    // value text, which every listed value's line only adds to.
    const std::int32_t listed = known->kind == ArgumentKind::PlayState ? std::int32_t{STATE_PLAYING}
                                                                       : std::int32_t{MODE_MEDIA};
    const std::string bare = *Run(code, -1, "").line;
    const std::string suffix(known->suffix);
    Require(bare.ends_with(suffix), "the suffix ends the line");
    const std::string prefix = bare.substr(0, bare.size() - suffix.size());
    Require(prefix.ends_with(" "), "the prefix ends with a space");
    if (value < 0 || value > listed) {
      Require(line == bare, "an unlisted value gives the bare line");
    } else {
      Require(line.size() > bare.size() && line.starts_with(prefix) && line.ends_with(suffix),
              "a listed value's text stands between prefix and suffix");
    }
  }
  return 0;
}
