// Word wrap of one line of the log into rows that fit a width, in the font's
// pixels: a row breaks after the last blank that fits, a word wider than the
// whole row breaks where it must, and blanks at the end of a row may stand
// past the width. Tabs advance to the next tab stop. Everything works in whole
// characters of the lead-byte table, and in widths that cannot overflow
// whatever the line holds. A word-break procedure, where one is set, says
// instead where words begin and which characters may stand past the width.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "logpane/lead_bytes.h"

namespace logpane {

// The questions an edit control asks its word-break procedure.
enum class WordBreakQuestion {
  Left,         // where the word that ends before `at` begins
  Right,        // where the next word after `at` begins
  IsDelimiter,  // whether the character at `at` is a delimiter (non-zero)
};
// Asked about `text` from a row's or line's start to its line's end; answers
// an offset into it (or, for IsDelimiter, non-zero for yes). Answers are
// believed only where they lie inside the text and move the way asked. The
// rows kept across edits take an answer about `at` to depend on the bytes
// before the row's end, as a procedure that finds words does.
using WordBreakProcedure =
    std::function<std::size_t(std::string_view text, std::size_t at, WordBreakQuestion question)>;

struct Glyphs {
  std::array<int, 256> widths{};  // advance of each single-byte character
  // Advance of a double-byte character, by its lead byte.
  std::array<int, 256> doubleByteWidths{};
  int tabStop = 32;  // distance between tab stops
  // Which bytes begin a double-byte character; a LogView keeps its own table
  // here (SetLeadBytes).
  LeadBytes leadBytes{};
  // Where rows may break; none: after blanks. A LogView keeps its own here
  // (SetWordBreak).
  WordBreakProcedure wordBreak;
  int Width(unsigned char c) const { return widths[c]; }
};

// A blank: a row breaks after the last one that fits, and a move by words
// skips runs of them.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// x coordinates saturate here, so that the window may add its margins to them.
inline constexpr int kMaxX = 0x3FFFFFFF;

// Where each row starts, as offsets into `line`, from the row that starts at
// `from` on (the first is `from`). Rows before a row start depend on nothing
// after it, so a line whose end changed is wrapped again from a kept start.
std::vector<std::size_t> WrapRows(std::string_view line, int width, const Glyphs& glyphs,
                                  std::size_t from = 0);
// How many rows WrapRows makes of `line`, without keeping their starts.
std::size_t CountRows(std::string_view line, int width, const Glyphs& glyphs);

// How wide `line` is on a single row, in pixels, without saturating. A line
// no wider than the width is one row, whatever breaks its words: a row ends
// only where a character would pass the width.
std::int64_t LineWidth(std::string_view line, const Glyphs& glyphs);
// The most that one byte adds to a line's width: the widest character, double
// byte or single, or a tab's full stop. A line of `n` bytes is no wider than
// `n` times this.
std::int64_t WidestAdvance(const Glyphs& glyphs);

// The x after the character of `length` bytes at `row[at]`, which starts at
// `x`: one step of XOf, for a caller that walks a row itself (a tab goes to
// the next stop from the row's left edge).
int NextX(int x, std::string_view row, std::size_t at, std::size_t length, const Glyphs& glyphs);
// The x of the boundary before `row[offset]`, from the row's left edge.
int XOf(std::string_view row, std::size_t offset, const Glyphs& glyphs);
// The character boundary of `row` nearest to `x`.
std::size_t OffsetAtX(std::string_view row, int x, const Glyphs& glyphs);

}  // namespace logpane
