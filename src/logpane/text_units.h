// The units that screen readers walk a text box by, over a LogView: a
// character (whole, CR LF being one, as the arrow keys step), a word (from
// one stop of Ctrl+Right to the next, counted from the start of its line, so
// that a word is the same whichever way it is walked), a line (a wrapped row,
// as the edit messages count lines), a paragraph (a line of the log, up to its CR LF), a page (the
// rows that a page key moves, counted from the first row) and the document. The text has one format
// throughout, so a format unit is the document.
//
// A range is two offsets on character boundaries. Moves follow the rules of
// the screen readers' text ranges: a range that is not empty moves as a whole
// unit (collapsed to its start, back to that unit's start, moved, and grown
// by one unit), an empty one moves as a caret does, and a move reports how
// many units it made, fewer when an end of the text stops it.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "logpane/log_view.h"

namespace logpane {

// Numbered as screen readers number them.
enum class TextUnit {
  Character = 0,
  Format = 1,
  Word = 2,
  Line = 3,
  Paragraph = 4,
  Page = 5,
  Document = 6
};

struct TextRange {
  std::size_t start = 0;
  std::size_t end = 0;
  bool operator==(const TextRange&) const = default;
};

class TextUnits {
 public:
  explicit TextUnits(LogView& view) : view_(view) {}

  // `offset` on the text: at most its end, and at the start of the character
  // that holds it (a range kept across an edit may stand anywhere).
  std::size_t Clamp(std::size_t offset) const;
  TextRange Clamp(TextRange range) const;

  // The start of the unit that holds `offset` (at the end: of the last unit).
  std::size_t UnitStart(TextUnit unit, std::size_t offset);
  // The nearest unit boundary after `offset`, or the end of the text.
  std::size_t NextBoundary(TextUnit unit, std::size_t offset);
  // The nearest unit boundary before `offset`, or 0.
  std::size_t PreviousBoundary(TextUnit unit, std::size_t offset);

  // The unit that holds the range's start; a range of whole units stays.
  TextRange Expand(TextUnit unit, TextRange range);
  // Moves `offset` by `count` boundaries (negative: back); the units moved.
  int MoveOffset(TextUnit unit, std::size_t& offset, int count);
  // Moves the range by `count` units; the units moved.
  int Move(TextUnit unit, TextRange& range, int count);

  // The first (or, `backward`, the last) place inside `range` where
  // `needle` stands on whole characters; ASCII letters match either case
  // when `ignoreCase`.
  std::optional<TextRange> Find(TextRange range, std::string_view needle, bool backward,
                                bool ignoreCase) const;

 private:
  std::size_t Size() const { return view_.Text().Size(); }
  std::size_t PageStartRow(std::size_t row) const;
  // Whether a range may start at the end of the text: where a unit begins
  // there (the empty row after a final CR LF, say).
  bool UnitBeginsAtEnd(TextUnit unit);

  LogView& view_;
};

}  // namespace logpane
