// Word wrap of one line at a width, with every character 5 pixels wide and
// every double-byte character of code page 932 10 pixels wide.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "logpane/row_wrap.h"

namespace {

using logpane::Glyphs;

// Tab stops stand 20 pixels apart, four characters, so a tab after one character ends at x 20, not
// at 25.
Glyphs FiveWide() {
  Glyphs glyphs;
  glyphs.widths.fill(5);
  glyphs.tabStop = 20;
  return glyphs;
}

// The lead bytes make two bytes count as one character; without them each byte would be measured
// alone at 5 pixels.
Glyphs DoubleByte() {
  Glyphs glyphs = FiveWide();
  glyphs.doubleByteWidths.fill(10);
  glyphs.leadBytes = logpane::CodePage932LeadBytes();
  return glyphs;
}

// The rows are the byte offsets at which each row starts, so the first is 0 even for an empty
// line.
struct WrapCase {
  const char* name;
  std::string line;
  int width;
  std::vector<std::size_t> rows;
  bool doubleByte = false;
};

class RowWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(RowWrap, BreaksRowsWhereTheEditControlDoes) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(logpane::WrapRows(c.line, c.width, c.doubleByte ? DoubleByte() : FiveWide()), c.rows);
}

// At width 40 eight characters of "abc def ghi" fit; the last blank among them is at 7, so the
// next row starts at 8. In the double-byte case at width 20, "a" and one pair take 15 pixels and
// the next pair would reach 25, so it starts a row at offset 3.
INSTANTIATE_TEST_SUITE_P(
    Lines, RowWrap,
    testing::Values(WrapCase{"Empty", "", 50, {0}}, WrapCase{"FitsExactly", "abcde", 25, {0}},
                    WrapCase{"AfterTheLastBlankThatFits", "abc def ghi", 40, {0, 8}},
                    WrapCase{"AWordWiderThanTheRowBreaksAnywhere", "abcdefghij", 20, {0, 4, 8}},
                    WrapCase{"BlanksHangPastTheEdge", "abcd    efgh", 20, {0, 8}},
                    WrapCase{"ATabGoesToTheNextStop", "a\tbcd", 30, {0, 2}},
                    WrapCase{"EveryRowHoldsACharacterAtLeast", "ab", 1, {0, 1}},
                    WrapCase{"APairIsOneCharacter", "a\x82\xA0\x82\xA0", 20, {0, 3}, true},
                    WrapCase{"ATrailByte5CIsNoBlankOrBreak", "\x81\x5C\x81\x5C", 15, {0, 2}, true},
                    WrapCase{"ALeadByteAtTheEndStandsAlone", "abc\x82", 20, {0}, true},
                    WrapCase{"AWideCharacterGetsARowOfItsOwn", "\x82\xA0", 1, {0}, true}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// Boundaries lie at 0, 5, 10 and 15: x 7 is nearer to 5 and gives offset 1, x 8 is nearer to 10
// and gives 2. An x outside the row gives its nearest end.
TEST(RowWrap, PlacesBoundariesAndFindsTheNearest) {
  const Glyphs glyphs = FiveWide();
  EXPECT_EQ(logpane::XOf("a\tb", 2, glyphs), 20);
  EXPECT_EQ(logpane::XOf("abc", 3, glyphs), 15);
  EXPECT_EQ(logpane::OffsetAtX("abc", 7, glyphs), 1u);
  EXPECT_EQ(logpane::OffsetAtX("abc", 8, glyphs), 2u);
  EXPECT_EQ(logpane::OffsetAtX("abc", -4, glyphs), 0u);
  EXPECT_EQ(logpane::OffsetAtX("abc", 900, glyphs), 3u);
}

// The pair spans x 5 to 15, so its middle is 10: 9 falls back to offset 1 and 11 goes on to 3.
TEST(RowWrap, PlacesAndFindsWholeDoubleByteCharacters) {
  const Glyphs glyphs = DoubleByte();
  const std::string row =
      "a\x81\x5C"
      "b";
  EXPECT_EQ(logpane::XOf(row, 3, glyphs), 15);
  EXPECT_EQ(logpane::XOf(row, 4, glyphs), 20);
  EXPECT_EQ(logpane::OffsetAtX(row, 9, glyphs), 1u);
  EXPECT_EQ(logpane::OffsetAtX(row, 11, glyphs), 3u) << "never between lead and trail byte";
}

// Widths and tab stops so large that their sums leave int: no glyph counts
// more than 65,536 pixels, and x saturates where the window can still add
// its margins.
TEST(RowWrap, WidthsThatWouldOverflowSaturate) {
  Glyphs huge = FiveWide();
  huge.widths['w'] = std::numeric_limits<int>::max();
  huge.tabStop = std::numeric_limits<int>::max();
  // Each glyph alone is wider than 100 pixels, yet every row must take one character.
  EXPECT_EQ(logpane::WrapRows("www", 100, huge), (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(logpane::XOf("www", 3, huge), 3 * 65536);
  // 20,000 glyphs of 65,536 pixels come to 1,310,720,000, which still fits an int but is cut to
  // kMaxX.
  const std::string ws(20000, 'w'), tabs(20000, '\t');
  EXPECT_EQ(logpane::XOf(ws, ws.size(), huge), logpane::kMaxX);
  EXPECT_EQ(logpane::OffsetAtX(ws, std::numeric_limits<int>::max(), huge), ws.size());
  EXPECT_EQ(logpane::XOf(tabs, tabs.size(), huge), logpane::kMaxX);
  EXPECT_EQ(logpane::WrapRows(tabs + "x", 1000, huge), (std::vector<std::size_t>{0, tabs.size()}))
      << "the tabs hang past the edge, the x starts a row";
}

}  // namespace
