// The log's text and its index of line starts, against a plain scan of the
// text after every edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logpane/log_text.h"

namespace {

using logpane::LogText;

// The first line starts at 0 even in an empty text, and a break at the very end opens one more,
// empty line: "a\r\n" gives 0 and 3.
std::vector<std::size_t> ScannedLineStarts(const std::string& text) {
  std::vector<std::size_t> starts{0};
  // Written as at + 1 < size because size() - 1 would wrap round on an empty text.
  for (std::size_t at = 0; at + 1 < text.size(); ++at) {
    if (text[at] == '\r' && text[at + 1] == '\n') starts.push_back(at + 2);
  }
  return starts;
}

std::vector<std::size_t> IndexedLineStarts(const LogText& text) {
  std::vector<std::size_t> starts;
  for (std::size_t line = 0; line < text.LineCount(); ++line)
    starts.push_back(text.LineStart(line));
  return starts;
}

struct Edit {
  // Offsets into the text before the edit, the end not included; equal ones make a plain
  // insertion.
  std::size_t start, end;
  std::string insertion;
};

struct EditCase {
  const char* name;
  std::string before;
  Edit edit;
  std::string after;
};

class LogTextEdit : public testing::TestWithParam<EditCase> {};

TEST_P(LogTextEdit, KeepsTheLineIndexOfTheNewText) {
  const EditCase& c = GetParam();
  LogText text;
  text.Replace(0, 0, c.before);
  // The edit works on an index already built by the first Replace, so later line starts must be
  // shifted, dropped or added rather than scanned afresh.
  text.Replace(c.edit.start, c.edit.end, c.edit.insertion);
  EXPECT_EQ(text.Text(), c.after);
  EXPECT_EQ(IndexedLineStarts(text), ScannedLineStarts(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Edits, LogTextEdit,
    testing::Values(
        EditCase{"AppendLines", "a\r\n", {3, 3, "bc\r\nd\r\n"}, "a\r\nbc\r\nd\r\n"},
        EditCase{"AppendedLfCompletesACr", "a\r", {2, 2, "\nb"}, "a\r\nb"},
        EditCase{"LoneCrAndLfStayInTheirLine", "", {0, 0, "a\rb\nc"}, "a\rb\nc"},
        EditCase{"InsertBetweenCrAndLfSplitsTheBreak", "a\r\nb", {2, 2, "x"}, "a\rx\nb"},
        EditCase{"DeleteBetweenCrAndLfJoinsThem", "a\rx\nb", {2, 3, ""}, "a\r\nb"},
        EditCase{"DeleteTheBreakJoinsTwoLines", "ab\r\ncd\r\nef", {2, 4, ""}, "abcd\r\nef"},
        EditCase{"ReplaceAcrossLinesShiftsTheLaterOnes",
                 "a\r\nb\r\nc\r\nd",
                 {1, 6, "X\r\nY"},
                 "aX\r\nYc\r\nd"},
        EditCase{"InsertAtTheStart", "a\r\nb", {0, 0, "\r\n"}, "\r\na\r\nb"}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(LogText, FindsTheLineOfAnOffsetAndWhereItEnds) {
  LogText text;
  // The breaks are at 2 and 4, so the lines start at 0, 4 and 6, and the size is 8.
  text.Replace(0, 0, "ab\r\n\r\ncd");
  EXPECT_EQ(text.LineCount(), 3u);
  EXPECT_EQ(text.LineOf(0), 0u);
  EXPECT_EQ(text.LineOf(3), 0u) << "between CR and LF is still the first line";
  EXPECT_EQ(text.LineOf(4), 1u);
  EXPECT_EQ(text.LineOf(8), 2u) << "the end belongs to the last line";
  EXPECT_EQ(text.LineEnd(0), 2u);
  // An empty line ends where it starts, before its CR LF.
  EXPECT_EQ(text.LineEnd(1), 4u);
  EXPECT_EQ(text.LineEnd(2), 8u);
}

TEST(LogText, TellsWhetherItEndsAtALineStart) {
  LogText text;
  // An empty text counts as a line start, so a first append needs no break before it.
  EXPECT_TRUE(text.EndsAtLineStart());
  text.Replace(0, 0, "a\r\n");
  EXPECT_TRUE(text.EndsAtLineStart());
  text.Replace(3, 3, "typed");
  EXPECT_FALSE(text.EndsAtLineStart());
  // Offset 8 is the end: three bytes of "a\r\n" and five of "typed".
  text.Replace(8, 8, "\r");
  EXPECT_FALSE(text.EndsAtLineStart()) << "a lone CR is no line break";
}

}  // namespace
