// The units a screen reader walks the log by, over a view whose characters
// are 5 pixels wide in rows of 50 pixels, 4 rows high (a page moves 3), with
// the lead bytes of code page 932. The text and its rows:
//
//   row 0  [0, 8)    "one two "         line 0, its CR LF at 18
//   row 1  [8, 18)   "three four"
//   row 2  [20, 28)  two double-byte characters, a blank, one more, "x"
//   row 3  [30, 33)  "end"              line 2, the last
#include <gtest/gtest.h>

#include <ostream>

#include "logpane/lead_bytes.h"
#include "logpane/log_view.h"
#include "logpane/text_units.h"

namespace logpane {

// Has to live in the namespace of TextRange: gtest finds it by argument-dependent lookup and then
// prints failures as "[8, 18)" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const TextRange& range) {
  return out << "[" << range.start << ", " << range.end << ")";
}

}  // namespace logpane

namespace {

using logpane::TextRange;
using logpane::TextUnit;

// \x82 is a lead byte, so characters start at 20, 22 and 25, while 21, 23 and 26 are trail bytes.
// The text is 33 bytes long, which makes 33 the end offset.
constexpr char kText[] = "one two three four\r\n\x82\xa0\x82\xa2 \x82\xa4x\r\nend";

class TextUnitsTest : public testing::Test {
 protected:
  TextUnitsTest() {
    logpane::Glyphs glyphs;
    // At 5 pixels a single byte and 10 a double-byte character, a 50-pixel row holds ten bytes of
    // either kind. "three four" fills one exactly; "one two three" would need 65, so row 0 breaks
    // after "two ".
    glyphs.widths.fill(5);
    glyphs.doubleByteWidths.fill(10);
    view.SetGlyphs(glyphs);
    view.SetLeadBytes(logpane::CodePage932LeadBytes());
    view.SetGeometry(50, 4);
    view.SetText(kText);
  }

  logpane::LogView view;
  // Bound to view, so it must be declared after it. Tests that call view.SetText again rely on
  // units following the new text.
  logpane::TextUnits units{view};
};

// Expand returns the unit around a range, Move shifts a range in place, and MoveOffset shifts a
// single offset. The last two return how many units they moved.
enum class Operation { Expand, Move, MoveOffset };

struct Case {
  const char* what;
  Operation operation;
  TextUnit unit;
  TextRange from;
  // Negative counts go back. Expand takes no count, so its cases leave this and moved at 0.
  int count;
  TextRange want;
  // Carries the sign of count but stops at either end of the text: from row 3, a count of -9
  // passes rows 2, 1 and 0 and gives -3.
  int moved;
};

// A page of three rows covers [0, 30), which leaves [30, 33) as the second. Move first widens a
// part range to its unit: [9, 11) counts as row 1, so one back is row 0. An empty range stays
// empty and goes to unit starts, or to the end of the text when no unit follows: 31 by two lines
// lands on 33 and counts 1. Going back from inside a unit, its own start is the first step: 22 by
// -3 paragraphs passes 20, then 0, and counts -2.
constexpr Case kCases[] = {
    {"a caret's character", Operation::Expand, TextUnit::Character, {0, 0}, 0, {0, 1}, 0},
    {"a double-byte character stays whole",
     Operation::Expand,
     TextUnit::Character,
     {22, 22},
     0,
     {22, 24},
     0},
    {"no character after the end",
     Operation::Expand,
     TextUnit::Character,
     {33, 33},
     0,
     {33, 33},
     0},
    {"a word with its blank", Operation::Expand, TextUnit::Word, {10, 10}, 0, {8, 14}, 0},
    {"a word of double-byte characters",
     Operation::Expand,
     TextUnit::Word,
     {22, 22},
     0,
     {20, 25},
     0},
    {"a line is a row", Operation::Expand, TextUnit::Line, {2, 2}, 0, {0, 8}, 0},
    {"a row that ends its line takes the CR LF",
     Operation::Expand,
     TextUnit::Line,
     {10, 10},
     0,
     {8, 20},
     0},
    {"the last row at the end", Operation::Expand, TextUnit::Line, {33, 33}, 0, {30, 33}, 0},
    {"whole rows stay", Operation::Expand, TextUnit::Line, {0, 20}, 0, {0, 20}, 0},
    {"part of two rows shrinks to the first",
     Operation::Expand,
     TextUnit::Line,
     {2, 10},
     0,
     {0, 8},
     0},
    {"a paragraph is a line of the log",
     Operation::Expand,
     TextUnit::Paragraph,
     {10, 10},
     0,
     {0, 20},
     0},
    {"a page is the rows a page key moves",
     Operation::Expand,
     TextUnit::Page,
     {22, 22},
     0,
     {0, 30},
     0},
    {"the last page", Operation::Expand, TextUnit::Page, {31, 31}, 0, {30, 33}, 0},
    {"the document", Operation::Expand, TextUnit::Document, {5, 6}, 0, {0, 33}, 0},
    {"one format throughout", Operation::Expand, TextUnit::Format, {5, 5}, 0, {0, 33}, 0},

    {"by 0: nothing", Operation::Move, TextUnit::Line, {0, 8}, 0, {0, 8}, 0},
    {"a row on", Operation::Move, TextUnit::Line, {0, 8}, 1, {8, 20}, 1},
    {"rows on, stopping at the last", Operation::Move, TextUnit::Line, {8, 20}, 5, {30, 33}, 2},
    {"nothing after the last row", Operation::Move, TextUnit::Line, {30, 33}, 1, {30, 33}, 0},
    {"rows back, stopping at the first", Operation::Move, TextUnit::Line, {30, 33}, -9, {0, 8}, -3},
    {"part of a row moves as the whole row",
     Operation::Move,
     TextUnit::Line,
     {9, 11},
     -1,
     {0, 8},
     -1},
    {"a caret to the next row's start", Operation::Move, TextUnit::Line, {3, 3}, 1, {8, 8}, 1},
    {"a caret on the last row to the end",
     Operation::Move,
     TextUnit::Line,
     {31, 31},
     2,
     {33, 33},
     1},
    {"a double-byte character on", Operation::Move, TextUnit::Character, {20, 22}, 1, {22, 24}, 1},
    {"a caret over CR LF as one character",
     Operation::Move,
     TextUnit::Character,
     {18, 18},
     1,
     {20, 20},
     1},
    {"no character after the last", Operation::Move, TextUnit::Character, {32, 33}, 1, {32, 33}, 0},
    {"words on", Operation::Move, TextUnit::Word, {0, 4}, 2, {8, 14}, 2},
    {"a caret back a word of double-byte characters",
     Operation::Move,
     TextUnit::Word,
     {25, 25},
     -1,
     {20, 20},
     -1},
    {"a paragraph on", Operation::Move, TextUnit::Paragraph, {0, 20}, 1, {20, 30}, 1},
    {"a page on", Operation::Move, TextUnit::Page, {0, 30}, 1, {30, 33}, 1},
    {"the document goes nowhere", Operation::Move, TextUnit::Document, {0, 33}, 1, {0, 33}, 0},

    {"an offset a word on from inside one",
     Operation::MoveOffset,
     TextUnit::Word,
     {9, 9},
     1,
     {14, 14},
     1},
    {"an offset to the end and no further",
     Operation::MoveOffset,
     TextUnit::Line,
     {31, 31},
     3,
     {33, 33},
     1},
    {"an offset back to the start and no further",
     Operation::MoveOffset,
     TextUnit::Paragraph,
     {22, 22},
     -3,
     {0, 0},
     -2},
};

TEST_F(TextUnitsTest, ExpandsAndMovesByEachUnit) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TextRange range = c.from;
    int moved = 0;
    switch (c.operation) {
      case Operation::Expand:
        range = units.Expand(c.unit, range);
        break;
      case Operation::Move:
        moved = units.Move(c.unit, range, c.count);
        break;
      case Operation::MoveOffset:
        moved = units.MoveOffset(c.unit, range.start, c.count);
        // MoveOffset changes only the start, so the end is set to match before the comparison with
        // an empty wanted range.
        range.end = range.start;
        break;
    }
    EXPECT_EQ(range, c.want);
    EXPECT_EQ(moved, c.moved);
  }
}

// The closing CR LF leaves an empty row at offset 4. It counts as a line to move to, though its
// range is empty, and nothing follows it.
TEST_F(TextUnitsTest, AMoveByLineWalksEveryRowOfAnEmptyLastLine) {
  view.SetText("ab\r\n");
  TextRange range{0, 4};
  EXPECT_EQ(units.Move(TextUnit::Line, range, 1), 1);
  EXPECT_EQ(range, (TextRange{4, 4}));
  EXPECT_EQ(units.Move(TextUnit::Line, range, 1), 0);
}

TEST_F(TextUnitsTest, ClampPutsOffsetsOnWholeCharactersOfTheText) {
  EXPECT_EQ(units.Clamp(21), 20u) << "a trail byte";
  EXPECT_EQ(units.Clamp(19), 18u) << "between CR and LF";
  EXPECT_EQ(units.Clamp(99), 33u);
  // Both ends are clamped, and an end before its start is raised to it: 40 becomes 33, and 9
  // follows.
  EXPECT_EQ(units.Clamp(TextRange{40, 9}), (TextRange{33, 33}));
}

// The first flag searches backward and the second ignores case. Backward, "o" is found at 15, in
// "four"; forward from 8, the first "e" is at 11.
TEST_F(TextUnitsTest, FindMatchesWholeCharactersInsideTheRange) {
  const TextRange all{0, 33};
  EXPECT_EQ(units.Find(all, "TWO", false, true), (TextRange{4, 7}));
  EXPECT_EQ(units.Find(all, "TWO", false, false), std::nullopt);
  EXPECT_EQ(units.Find(all, "o", true, false), (TextRange{15, 16}));
  EXPECT_EQ(units.Find({8, 33}, "e", false, false), (TextRange{11, 12}));
  // The bytes at 23 and 24 do match, but 23 is the second half of the character at 22.
  EXPECT_EQ(units.Find(all, "\xa2 ", false, false), std::nullopt) << "a trail byte is no character";
  EXPECT_EQ(units.Find(all, "\x82\xa2 ", false, false), (TextRange{22, 25}));
  // A match has to end inside the range too: "one two" starts at 0 but runs to 7.
  EXPECT_EQ(units.Find({0, 3}, "one two", false, false), std::nullopt);
  EXPECT_EQ(units.Find(all, "", false, false), std::nullopt);
  // A trail byte that is an "a" (0x61): the search goes on past it, either way.
  view.SetText(
      "a\x82\x61"
      "a");
  // Now "a" stands at 0 and 3, with one double-byte character at 1 and 2. The byte at 2 equals "a"
  // but must be passed over.
  EXPECT_EQ(units.Find({0, 4}, "A", false, true), (TextRange{0, 1}));
  EXPECT_EQ(units.Find({1, 4}, "a", false, false), (TextRange{3, 4}));
  EXPECT_EQ(units.Find({0, 3}, "a", true, false), (TextRange{0, 1}));
}

}  // namespace
