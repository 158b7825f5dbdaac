// Word wrap of one line at a width, with every character 5 pixels wide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logpane/row_wrap.h"

namespace {

using logpane::Glyphs;

Glyphs FiveWide() {
  Glyphs glyphs;
  glyphs.widths.fill(5);
  glyphs.tabStop = 20;
  return glyphs;
}

struct WrapCase {
  const char* name;
  std::string line;
  int width;
  std::vector<std::size_t> rows;
};

class RowWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(RowWrap, BreaksRowsWhereTheEditControlDoes) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(logpane::WrapRows(c.line, c.width, FiveWide()), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RowWrap,
    testing::Values(WrapCase{"Empty", "", 50, {0}}, WrapCase{"FitsExactly", "abcde", 25, {0}},
                    WrapCase{"AfterTheLastBlankThatFits", "abc def ghi", 40, {0, 8}},
                    WrapCase{"AWordWiderThanTheRowBreaksAnywhere", "abcdefghij", 20, {0, 4, 8}},
                    WrapCase{"BlanksHangPastTheEdge", "abcd    efgh", 20, {0, 8}},
                    WrapCase{"ATabGoesToTheNextStop", "a\tbcd", 30, {0, 2}},
                    WrapCase{"EveryRowHoldsACharacterAtLeast", "ab", 1, {0, 1}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(RowWrap, PlacesBoundariesAndFindsTheNearest) {
  const Glyphs glyphs = FiveWide();
  EXPECT_EQ(logpane::XOf("a\tb", 2, glyphs), 20);
  EXPECT_EQ(logpane::XOf("abc", 3, glyphs), 15);
  EXPECT_EQ(logpane::OffsetAtX("abc", 7, glyphs), 1u);
  EXPECT_EQ(logpane::OffsetAtX("abc", 8, glyphs), 2u);
  EXPECT_EQ(logpane::OffsetAtX("abc", -4, glyphs), 0u);
  EXPECT_EQ(logpane::OffsetAtX("abc", 900, glyphs), 3u);
}

}  // namespace
