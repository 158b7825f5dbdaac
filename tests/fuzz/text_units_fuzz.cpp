// The units that screen readers walk the log by (logpane/text_units.h), on
// arbitrary text, widths, lead bytes and word-break answers: every range they give
// stands on whole characters within the text, expanding a range twice gives
// what expanding it once gave, and a move reports no more units than asked,
// fewer only where an end of the text stopped it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "logpane/lead_bytes.h"
#include "logpane/log_view.h"
#include "logpane/text_units.h"

namespace {

using fuzz::Require;
using logpane::TextRange;
using logpane::TextUnit;

// A word-break procedure whose answers follow from the input, right or wrong:
// the view believes only those that lie inside the text and move the way
// asked, so the units must hold whatever it says.
logpane::WordBreakProcedure ArbitraryWords(std::uint8_t seed) {
  return [seed](std::string_view text, std::size_t at, logpane::WordBreakQuestion question) {
    const std::size_t answer = (at * 7 + seed) % (text.size() + 3);
    return question == logpane::WordBreakQuestion::IsDelimiter ? answer % 2 : answer;
  };
}

bool OnCharacters(const logpane::TextUnits& units, TextRange range, std::size_t size) {
  return range.start <= range.end && range.end <= size && units.Clamp(range.start) == range.start &&
         units.Clamp(range.end) == range.end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  logpane::LogView view;
  // Lead bytes, word rule, widths and the view's size, from the first bytes.
  const std::uint8_t choice = input.Byte();
  if (choice % 2 == 1) view.SetLeadBytes(logpane::CodePage932LeadBytes());
  if (choice / 2 % 2 == 1) view.SetWordBreak(ArbitraryWords(choice));
  logpane::Glyphs glyphs;
  glyphs.widths.fill(1 + input.Byte() % 8);
  glyphs.doubleByteWidths.fill(1 + input.Byte() % 16);
  view.SetGlyphs(glyphs);
  view.SetGeometry(1 + input.Byte(), 1 + input.Byte() % 8);
  view.SetText(input.Chunk());
  const std::size_t textSize = view.Text().Size();
  logpane::TextUnits units(view);

  while (!input.Empty()) {
    const std::uint8_t op = input.Byte();
    const auto unit = static_cast<TextUnit>(op % 7);
    const int count = static_cast<std::int8_t>(input.Byte());
    TextRange range = units.Clamp(TextRange{input.Number<std::uint16_t>() % (textSize + 1),
                                            input.Number<std::uint16_t>() % (textSize + 1)});
    Require(OnCharacters(units, range, textSize), "a clamped range stands on whole characters");
    switch (op / 7 % 3) {
      case 0: {
        const TextRange expanded = units.Expand(unit, range);
        Require(OnCharacters(units, expanded, textSize),
                "an expanded range stands on whole characters");
        Require(expanded.start <= range.start, "an expanded range holds the range's start");
        Require(units.Expand(unit, expanded) == expanded, "a range of whole units stays");
        break;
      }
      case 1: {
        const TextRange before = range;
        const int moved = units.Move(unit, range, count);
        Require(OnCharacters(units, range, textSize), "a moved range stands on whole characters");
        Require(count >= 0 ? moved >= 0 && moved <= count : moved <= 0 && moved >= count,
                "a move makes no more units than asked, the way asked");
        Require(moved != 0 || range == before, "a range that moves no unit stays");
        break;
      }
      default: {
        std::size_t offset = range.start;
        const int moved = units.MoveOffset(unit, offset, count);
        Require(offset <= textSize && units.Clamp(offset) == offset,
                "a moved offset is a character boundary");
        Require(moved == count || offset == (count > 0 ? textSize : 0),
                "an offset moves short only at an end of the text");
        break;
      }
    }
  }
  return 0;
}
