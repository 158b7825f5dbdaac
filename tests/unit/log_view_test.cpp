// The log pane's text box without its window: appends, editing keys, the
// caret and selection, rows as the edit messages count them, and scrolling.
// Every character is 5 pixels wide; the view is 50 pixels wide and 4 rows high.
#include <gtest/gtest.h>

#include <string>

#include "logpane/log_view.h"

namespace {

using logpane::LogView;
using logpane::Motion;

class LogViewTest : public testing::Test {
 protected:
  LogViewTest() { Configure(view); }

  static void Configure(LogView& v) {
    logpane::Glyphs glyphs;
    glyphs.widths.fill(5);
    v.SetGlyphs(glyphs);
    v.SetGeometry(50, 4);
  }

  // The rows of a view made fresh from the same text: no kept row counts.
  static std::vector<std::string> FreshRows(const std::string& text) {
    LogView fresh;
    Configure(fresh);
    fresh.SetText(text);
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < fresh.RowCount(); ++row)
      rows.emplace_back(fresh.Bytes(fresh.Row(row)));
    return rows;
  }

  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < view.RowCount(); ++row)
      rows.emplace_back(view.Bytes(view.Row(row)));
    return rows;
  }

  LogView view;
};

TEST_F(LogViewTest, AnAppendGoesToTheEndWhateverTheSelectionAndLeavesTheCaretAfterIt) {
  view.Append("first\r\nsecond\r\n");
  view.Select(2, 9);
  view.Append("third\r\n");
  EXPECT_EQ(view.Text().Text(), "first\r\nsecond\r\nthird\r\n");
  EXPECT_EQ(view.Anchor(), view.Text().Size());
  EXPECT_EQ(view.Caret(), view.Text().Size());
}

TEST_F(LogViewTest, RowsAreTheWrappedRowsAndStayRightAsTheTextChanges) {
  view.Append("short\r\n");
  EXPECT_EQ(Rows(), FreshRows(view.Text().Text()));
  view.Append("a line that is wider than the view\r\nlast");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"short", "a line ", "that is ", "wider than ",
                                              "the view", "last"}));
  // An edit above rows already counted: the counts after it are redone.
  view.Select(2, 2);
  view.ReplaceSelection("ort and now long eno");
  EXPECT_EQ(Rows(), FreshRows(view.Text().Text()));
  const std::size_t rowsAt50 = view.RowCount();
  view.SetGeometry(30, 4);
  EXPECT_GT(view.RowCount(), rowsAt50) << "a narrower view wraps into more rows";
}

TEST_F(LogViewTest, RowQuestionsAnswerAsTheEditMessagesDo) {
  view.Append("a line that is wider\r\nx");
  // Rows: "a line ", "that is ", "wider", "x".
  EXPECT_EQ(view.RowCount(), 4u);
  EXPECT_EQ(view.RowOf(0), 0u);
  EXPECT_EQ(view.RowOf(7), 1u) << "a row's first character belongs to it";
  EXPECT_EQ(view.RowOf(21), 2u) << "between CR and LF is the line's last row";
  EXPECT_EQ(view.RowOf(22), 3u);
  EXPECT_EQ(view.RowOf(999), 3u);
  EXPECT_EQ(view.Row(2).begin, 15u);
  EXPECT_EQ(view.Row(2).end, 20u);
  EXPECT_EQ(view.Row(99).begin, 22u) << "past the last row, the last";
}

TEST_F(LogViewTest, TheNewestLineStaysInViewAndScrollingStopsAtTheEnds) {
  for (int i = 0; i < 20; ++i) view.Append("line\r\n");
  // 21 rows, the last one empty, in a view of 4.
  EXPECT_EQ(view.FirstVisibleRow(), 17u);
  EXPECT_EQ(view.CaretRowInView(), 3);
  view.ScrollRows(-100);
  EXPECT_EQ(view.FirstVisibleRow(), 0u);
  EXPECT_EQ(view.CaretRowInView(), -1);
  view.ScrollRows(5);
  EXPECT_EQ(view.FirstVisibleRow(), 5u);
  EXPECT_EQ(view.PlaceOf(view.Text().LineStart(7)).row, 2);
  EXPECT_EQ(view.RowsDown(view.Text().LineStart(2), view.Text().LineStart(5), 4), 3);
  EXPECT_EQ(view.RowsDown(view.Text().LineStart(2), view.Text().LineStart(9), 4), -1)
      << "further down than asked";
  EXPECT_EQ(view.RowsDown(view.Text().LineStart(5), view.Text().LineStart(2), 4), -1)
      << "above is not down";
  view.ScrollRows(100);
  EXPECT_EQ(view.FirstVisibleRow(), 17u);
  EXPECT_EQ(view.VisibleRows().size(), 4u);
}

TEST_F(LogViewTest, TypingInsertsAtTheCaretAndEnterMakesALineBreak) {
  view.Append("ab\r\n");
  view.Select(1, 1);
  view.Type('x');
  view.Type('\r');
  EXPECT_EQ(view.Text().Text(), "ax\r\nb\r\n");
  EXPECT_EQ(view.Caret(), 4u);
  view.Type('\b');
  EXPECT_EQ(view.Text().Text(), "axb\r\n") << "backspace takes CR LF as one";
  view.Select(3, 3);
  view.DeleteForward();
  EXPECT_EQ(view.Text().Text(), "axb") << "delete takes CR LF as one";
  view.Select(0, 2);
  view.Type('\b');
  EXPECT_EQ(view.Text().Text(), "b") << "with a selection, the selection goes";
  EXPECT_TRUE(view.Modified());
  view.SetText("new");
  EXPECT_FALSE(view.Modified());
  EXPECT_EQ(view.Caret(), 0u);
}

TEST_F(LogViewTest, ALimitCutsInsertionsShort) {
  view.SetLimit(5);
  view.ReplaceSelection("abcdefg");
  EXPECT_EQ(view.Text().Text(), "abcde");
  view.Type('x');
  EXPECT_EQ(view.Text().Text(), "abcde");
}

struct MoveCase {
  const char* name;
  std::size_t anchor, caret;
  Motion motion;
  bool extend;
  std::size_t newAnchor, newCaret;
};

class LogViewMove : public LogViewTest, public testing::WithParamInterface<MoveCase> {};

// Text: "one two\r\nthree\r\nfour five six seven" - the last line wraps into
// "four five ", "six seven".
TEST_P(LogViewMove, MovesTheCaretAsTheKeysDo) {
  const MoveCase& c = GetParam();
  view.SetText("one two\r\nthree\r\nfour five six seven");
  view.Select(c.anchor, c.caret);
  view.Move(c.motion, c.extend);
  EXPECT_EQ(view.Anchor(), c.newAnchor);
  EXPECT_EQ(view.Caret(), c.newCaret);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LogViewMove,
    testing::Values(MoveCase{"RightStepsOverCrLf", 7, 7, Motion::Right, false, 9, 9},
                    MoveCase{"LeftStepsOverCrLf", 9, 9, Motion::Left, false, 7, 7},
                    MoveCase{"LeftWithASelectionGoesToItsStart", 2, 5, Motion::Left, false, 2, 2},
                    MoveCase{"ShiftRightExtends", 2, 2, Motion::Right, true, 2, 3},
                    MoveCase{"DownKeepsTheColumn", 2, 2, Motion::Down, false, 11, 11},
                    MoveCase{"UpToAShorterRowStopsAtItsEnd", 23, 23, Motion::Up, false, 14, 14},
                    MoveCase{"DownIntoAWrappedRow", 12, 12, Motion::Down, false, 19, 19},
                    MoveCase{"HomeGoesToTheRowStart", 29, 29, Motion::RowStart, false, 26, 26},
                    MoveCase{"ShiftEndExtendsToTheRowEnd", 0, 0, Motion::RowEnd, true, 0, 7},
                    MoveCase{"CtrlHome", 20, 20, Motion::TextStart, false, 0, 0},
                    MoveCase{"CtrlShiftEnd", 20, 20, Motion::TextEnd, true, 20, 35},
                    MoveCase{"WordRightGoesToTheNextWord", 0, 0, Motion::WordRight, false, 4, 4},
                    MoveCase{"WordLeftCrossesTheLineBreak", 9, 9, Motion::WordLeft, false, 4, 4},
                    MoveCase{"PageDownMovesAViewLessOne", 0, 0, Motion::PageDown, false, 26, 26}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(LogViewTest, SelectsTheWordAtAPointWithTheBlanksAfterIt) {
  view.SetText("one two  three\r\nx");
  view.SelectWordAt(5);
  EXPECT_EQ(view.Selected(), "two  ");
  view.SelectWordAt(7);
  EXPECT_EQ(view.Selected(), "two  ") << "just after a word is still that word";
  view.SelectWordAt(8);
  EXPECT_EQ(view.Selected(), "  ") << "blanks alone";
  view.SelectWordAt(10);
  EXPECT_EQ(view.Selected(), "three") << "the line break is no blank";
  view.SelectAll();
  EXPECT_EQ(view.Selected(), view.Text().Text());
}

TEST_F(LogViewTest, DraggingAfterADoubleClickExtendsByWholeWords) {
  view.SetText("one two  three four");
  view.SelectWordAt(5);
  view.ExtendByWords(11);
  EXPECT_EQ(view.Anchor(), 4u);
  EXPECT_EQ(view.Caret(), 15u) << "to the end of \"three \"";
  view.ExtendByWords(1);
  EXPECT_EQ(view.Anchor(), 9u) << "backwards, from the end of the first word";
  EXPECT_EQ(view.Caret(), 0u);
  view.ExtendByWords(6);
  EXPECT_EQ(view.Selected(), "two  ") << "back inside the word: the word alone";
}

}  // namespace
