// The log pane's text box without its window: appends, editing keys, the
// caret and selection, rows as the edit messages count them, and scrolling.
// Every character is 5 pixels wide; the view is 50 pixels wide and 4 rows high.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "comma_words.h"
#include "logpane/lead_bytes.h"
#include "failing_allocations.h"
#include "logpane/log_view.h"

namespace {

using logpane::LogView;
using logpane::Motion;

// Gives the tests a view in which ten characters fill a row, and a second way to get the rows:
// from a new view with the same text. Comparing the two shows whether row counts kept through
// edits are still right.
class LogViewTest : public testing::Test {
 protected:
  LogViewTest() { Configure(view); }

  // Static, so that FreshRows can give its own view the same widths and size; with others the rows
  // would differ for no fault of the edit.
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

  // Asking for the rows also makes the view count them, so an edit after this call meets counts
  // that it has to correct.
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
  // The selection reaches over the first line break. An append that replaced the selection, as
  // pasting does, would lose that break.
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
  // "wider than " has eleven characters: the word ends exactly at 50 pixels, and the blank after
  // it stays on the row although it lies beyond the edge.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"short", "a line ", "that is ", "wider than ",
                                              "the view", "last"}));
  // An edit above rows already counted: the counts after it are redone.
  view.Select(2, 2);
  // "short" becomes "short and now long enoort", which wraps, so the rows below get new numbers
  // although their text is the same.
  view.ReplaceSelection("ort and now long eno");
  EXPECT_EQ(Rows(), FreshRows(view.Text().Text()));
  const std::size_t rowsAt50 = view.RowCount();
  // 30 pixels hold six characters; counts made for the old width must not be used again.
  view.SetGeometry(30, 4);
  EXPECT_GT(view.RowCount(), rowsAt50) << "a narrower view wraps into more rows";
}

TEST_F(LogViewTest, RowQuestionsAnswerAsTheEditMessagesDo) {
  view.Append("a line that is wider\r\nx");
  // Rows: "a line ", "that is ", "wider", "x".
  EXPECT_EQ(view.RowCount(), 4u);
  // The rows begin at 0, 7, 15 and 22. The CR at 20 and the LF at 21 belong to no row's text, yet
  // a question about them is answered with the row before them.
  EXPECT_EQ(view.RowOf(0), 0u);
  EXPECT_EQ(view.RowOf(7), 1u) << "a row's first character belongs to it";
  EXPECT_EQ(view.RowOf(21), 2u) << "between CR and LF is the line's last row";
  EXPECT_EQ(view.RowOf(22), 3u);
  // An offset past the end means the end, and so the last row.
  EXPECT_EQ(view.RowOf(999), 3u);
  EXPECT_EQ(view.Row(2).begin, 15u);
  EXPECT_EQ(view.Row(2).end, 20u);
  EXPECT_EQ(view.Row(99).begin, 22u) << "past the last row, the last";
}

TEST_F(LogViewTest, TheNewestLineStaysInViewAndScrollingStopsAtTheEnds) {
  for (int i = 0; i < 20; ++i) view.Append("line\r\n");
  // 21 rows, the last one empty, in a view of 4.
  EXPECT_EQ(view.FirstVisibleRow(), 17u);
  // The caret is on row 20, and 20 - 17 puts it on the last of the four rows in view.
  EXPECT_EQ(view.CaretRowInView(), 3);
  view.ScrollRows(-100);
  EXPECT_EQ(view.FirstVisibleRow(), 0u);
  // -1 stands for a caret outside the view; scrolling leaves the caret itself where it was.
  EXPECT_EQ(view.CaretRowInView(), -1);
  view.ScrollRows(5);
  EXPECT_EQ(view.FirstVisibleRow(), 5u);
  EXPECT_EQ(view.PlaceOf(view.Text().LineStart(7)).row, 2);
  // The last argument is the furthest distance of interest: rows 2 and 5 are 3 apart, within 4,
  // while 2 and 9 are 7 apart and give -1.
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
  // Enter arrives as a lone CR and is stored as CR LF, so the caret moves by two, from 2 to 4.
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
  // A new text counts as unmodified and puts the caret at its start, whereas an append leaves the
  // caret at the end.
  view.SetText("new");
  EXPECT_FALSE(view.Modified());
  EXPECT_EQ(view.Caret(), 0u);
}

TEST_F(LogViewTest, ALimitCutsInsertionsShortAndEachEditSaysWhatItDid) {
  using logpane::EditOutcome;
  view.SetLimit(5);
  // Five of the seven bytes fit, so the edit both changed the text and was cut. The two flags are
  // independent, and a caller has to look at both.
  EXPECT_EQ(view.ReplaceSelection("abcdefg"), (EditOutcome{.changed = true, .cut = true}));
  EXPECT_EQ(view.Text().Text(), "abcde");
  EXPECT_EQ(view.Type('x'), (EditOutcome{.changed = false, .cut = true})) << "nothing fits";
  EXPECT_EQ(view.Text().Text(), "abcde");
  EXPECT_EQ(view.Type('\b'), (EditOutcome{.changed = true, .cut = false}));
  // The backspace took the "e" and left the caret at 4, the end of "abcd".
  EXPECT_EQ(view.DeleteForward(), EditOutcome{}) << "nothing after the caret";
  EXPECT_EQ(view.ReplaceSelection(""), EditOutcome{}) << "nothing for nothing";
  view.Select(0, 1);
  // The limit counts the text as it will be after the replaced bytes are gone: 4 - 1 + 1 is within
  // 5.
  EXPECT_EQ(view.ReplaceSelection("a"), (EditOutcome{.changed = true, .cut = false}))
      << "the same bytes again are an edit";
  view.Select(0, 0);
  EXPECT_EQ(view.Type('\b'), EditOutcome{}) << "nothing before the caret";
}

TEST_F(LogViewTest, AWordBreakProcedureDecidesWhereRowsWrapAndWordKeysStop) {
  view.SetWordBreak(CommaWords);
  // Ten characters to a row: by blanks the rows would be "aaa,bbb ", "ccc,ddd".
  view.SetText("aaa,bbb ccc,ddd\r\nx");
  // "aaa,bbb cc" would fill the first row, so it breaks after the comma at 3, the last place the
  // procedure allows. The next row then takes "bbb ccc," with its blank inside.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"aaa,", "bbb ccc,", "ddd", "x"}));
  std::vector<std::size_t> stops;
  for (int i = 0; i < 4; ++i) {
    view.Move(Motion::WordRight, false);
    stops.push_back(view.Caret());
  }
  // Words begin after the commas at 3 and 11. With no comma left the line's end at 15 is the next
  // stop, and from there one step crosses CR LF to 17.
  EXPECT_EQ(stops, (std::vector<std::size_t>{4, 12, 15, 17})) << "then over the line break";
  stops.clear();
  for (int i = 0; i < 4; ++i) {
    view.Move(Motion::WordLeft, false);
    stops.push_back(view.Caret());
  }
  EXPECT_EQ(stops, (std::vector<std::size_t>{15, 12, 4, 0}))
      << "from a line's start to the end above";
  // Answers outside the text are not believed: rows break before the
  // character that does not fit, and the keys step one character.
  view.SetWordBreak([](std::string_view text, std::size_t, logpane::WordBreakQuestion question) {
    // Answers that no character is a delimiter, and gives a word start seven bytes past the end of
    // the text.
    return question == logpane::WordBreakQuestion::IsDelimiter ? 0 : text.size() + 7;
  });
  // Ten characters of 5 pixels fill the 50, so the row ends there even inside a word; without this
  // a wrong answer could give an endless or an empty row.
  EXPECT_EQ(view.Row(0).end, 10u);
  view.Select(1, 1);
  view.Move(Motion::WordRight, false);
  EXPECT_EQ(view.Caret(), 2u);
  view.Move(Motion::WordLeft, false);
  EXPECT_EQ(view.Caret(), 1u);
  // Without a procedure, blanks again.
  view.SetWordBreak(nullptr);
  EXPECT_EQ(view.Bytes(view.Row(0)), "aaa,bbb ");
}

// Offsets in the text used below: "one two" starts at 0, "three" at 9, "four five " at 16 and "six
// seven" at 26, with the end at 35. That makes four rows, as many as the view shows.
struct MoveCase {
  const char* name;
  std::size_t anchor, caret;
  Motion motion;
  // True as with Shift held: the anchor stays and the caret alone moves. Otherwise both end at the
  // same offset.
  bool extend;
  std::size_t newAnchor, newCaret;
};

// Adds WithParamInterface rather than TestWithParam, because LogViewTest already brings
// testing::Test and a second one would be ambiguous.
class LogViewMove : public LogViewTest, public testing::WithParamInterface<MoveCase> {};

// Text: "one two\r\nthree\r\nfour five six seven" - the last line wraps into
// "four five ", "six seven".
TEST_P(LogViewMove, MovesTheCaretAsTheKeysDo) {
  const MoveCase& c = GetParam();
  view.SetText("one two\r\nthree\r\nfour five six seven");
  view.Select(c.anchor, c.caret);
  // Up and Down go by the column in the row: from 23, column 7 of its row, Up meets "three" with
  // five characters and stops at 14. A page is 4 - 1 = 3 rows, from row 0 to row 3 at 26.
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
  // "two" lies at 4 to 7 and its blanks at 7 to 9. A point at 7 still takes the word, and one at 8
  // takes both blanks without it.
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
  // The point lies in "three ", at 9 to 15, so the caret goes to that word's far end while the
  // anchor stays at the start of "two  ".
  view.ExtendByWords(11);
  EXPECT_EQ(view.Anchor(), 4u);
  EXPECT_EQ(view.Caret(), 15u) << "to the end of \"three \"";
  view.ExtendByWords(1);
  // The anchor changes sides, from 4 to 9: going backwards from 4 would drop the word first
  // clicked.
  EXPECT_EQ(view.Anchor(), 9u) << "backwards, from the end of the first word";
  EXPECT_EQ(view.Caret(), 0u);
  view.ExtendByWords(6);
  EXPECT_EQ(view.Selected(), "two  ") << "back inside the word: the word alone";
}

TEST_F(LogViewTest, EndOnAWrappedRowStaysOnThatRow) {
  view.SetText("four five six seven");  // rows "four five ", "six seven"
  view.Move(Motion::RowEnd, false);
  // Offset 10 is both the end of the first row and the start of the second. The view has to
  // remember which one is meant, and End means the first.
  EXPECT_EQ(view.Caret(), 10u);
  EXPECT_EQ(view.PlaceOf(10).row, 0) << "drawn at the end of the first row";
  EXPECT_EQ(view.PlaceOf(10).x, 50);
  EXPECT_EQ(view.XInRow(10), 50);
  EXPECT_EQ(view.CaretRowInView(), 0);
  view.Move(Motion::RowEnd, false);
  EXPECT_EQ(view.Caret(), 10u) << "a second End stays";
  EXPECT_EQ(view.CaretRowInView(), 0);
  view.Move(Motion::Down, false);
  // The caret stands at 50 pixels, beyond the nine characters of "six seven", so Down stops at
  // that row's end, 10 + 9.
  EXPECT_EQ(view.Caret(), 19u) << "down from the end of the first row";
  view.Select(10, 10);
  // Select drops what End had remembered, so the same offset now means the start of the second
  // row.
  EXPECT_EQ(view.CaretRowInView(), 1) << "placed there otherwise, the caret is on the next row";
  view.Move(Motion::RowEnd, false);
  EXPECT_EQ(view.Caret(), 19u);
  view.Move(Motion::RowStart, false);
  view.Move(Motion::RowEnd, false);
  view.Move(Motion::RowStart, false);
  EXPECT_EQ(view.Caret(), 10u) << "Home from the last row's end";
}

TEST_F(LogViewTest, AHeldSelectionStaysThroughAppends) {
  for (int i = 0; i < 8; ++i) view.AppendLine("line");
  // Nine rows, the last one empty, put the top at row 5; three rows up makes it 2. The view is
  // then away from the end, where an append would otherwise take it.
  view.ScrollRows(-3);
  const std::size_t top = view.FirstVisibleRow();
  view.HoldSelection(true);
  // Selected while held, so the append has a selection to keep; 2 to 9 crosses a line break.
  view.Select(2, 9);
  view.AppendLine("more");
  EXPECT_EQ(view.Anchor(), 2u);
  EXPECT_EQ(view.Caret(), 9u);
  EXPECT_EQ(view.FirstVisibleRow(), top) << "the view stays";
  EXPECT_EQ(view.Text().Text().substr(view.Text().Size() - 6), "more\r\n");
  view.HoldSelection(false);
  // Once released, the next append takes caret and view to the end again.
  view.AppendLine("last");
  EXPECT_EQ(view.Anchor(), view.Text().Size());
  EXPECT_EQ(view.Caret(), view.Text().Size());
  EXPECT_EQ(view.CaretRowInView(), 3);
}

TEST_F(LogViewTest, AnswersTheRowLengthAsEmLineLengthDoes) {
  view.SetText("abc\r\na line that wraps");
  // The offset may be anywhere in the row; the answer is the length of the whole row, without its
  // CR LF.
  EXPECT_EQ(view.RowLengthAt(1), 3u);
  EXPECT_EQ(view.RowLengthAt(12), 10u) << "the row \"that wraps\"";
  EXPECT_EQ(view.RowLengthAt(view.Text().Size()), 10u) << "the end is on the last row";
  // The end itself, 22, is still on the last row; one further gives 0 instead of being held to the
  // end.
  EXPECT_EQ(view.RowLengthAt(view.Text().Size() + 1), 0u) << "past the end";
}

struct ChangeCase {
  const char* name;
  std::string before;
  std::size_t start, end;
  std::string insertion;
  // The offset from which rows may differ after the edit. It can lie before `start`, since a
  // longer or shorter word can move between a row and the one above.
  std::size_t changedFrom;
};
// GoogleTest finds this by its name and shows the case's name in reports; without it the struct
// would be printed as raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class LogViewChange : public LogViewTest, public testing::WithParamInterface<ChangeCase> {};

// The window paints only the rows from the first one an edit changed: the
// rows before it must be the same as before the edit.
TEST_P(LogViewChange, TellsTheFirstOffsetAnEditChanged) {
  const ChangeCase& c = GetParam();
  view.SetText(c.before);
  const std::vector<std::string> rowsBefore = Rows();
  view.VisibleRows();
  // Clears what SetText reported, so that the next answer is about the tested edit alone.
  view.TakeChangedFrom();
  view.Select(c.start, c.end);
  view.ReplaceSelection(c.insertion);
  const std::size_t changedFrom = view.TakeChangedFrom();
  EXPECT_EQ(changedFrom, c.changedFrom);
  EXPECT_EQ(view.TakeChangedFrom(), logpane::kUnchanged) << "told once";
  const std::vector<std::string> rowsAfter = Rows();
  // Rows that end before the reported offset are the ones a window would leave unpainted, so they
  // are compared with the rows from before the edit.
  for (std::size_t row = 0; row < rowsAfter.size() && view.Row(row).end < changedFrom; ++row)
    EXPECT_EQ(rowsAfter[row], rowsBefore[row]) << "row " << row;
  EXPECT_EQ(rowsAfter, FreshRows(view.Text().Text()));
}

// The offsets expected here go back to the start of the row above the edited one, but not past the
// start of the line. In "zero one two three four" the edit is on the row at 19 and the row above
// it starts at 9; after a line break the edit's own row at 20 is enough.
INSTANTIATE_TEST_SUITE_P(
    Edits, LogViewChange,
    testing::Values(
        // "abc defghi" fills its row; with "j" the last word no longer fits
        // and moves down: the row above the end changes too.
        ChangeCase{"AContinuedLastWordMovesDown", "abc defghi", 10, 10, "j", 0},
        ChangeCase{"EarlierRowsOfTheLineHold", "zero one two three four", 23, 23, " five", 9},
        ChangeCase{"ANewLineChangesNothingAbove", "one two three four\r\n", 20, 20, "x", 20},
        ChangeCase{"AnEditInsideALine", "ab\r\none two three four", 13, 13, "xxxxxxxx", 4},
        ChangeCase{"JoiningTwoLines", "ab\r\ncd\r\nef", 2, 4, "", 0}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// Undo as the edit control keeps it: one step, a run of typing is one step,
// and undoing again redoes.
struct UndoCase {
  const char* name;
  std::string before;
  std::size_t caret;
  // May do several things; what is checked is that a single Undo takes back the last step of them.
  std::function<void(LogView&)> edit;
  std::string afterUndo;
  // Empty when the step put nothing back, as after plain typing.
  std::string selectedAfterUndo;
};
void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

class LogViewUndo : public LogViewTest, public testing::WithParamInterface<UndoCase> {};

TEST_P(LogViewUndo, UndoesTheLastStepAndRedoesIt) {
  const UndoCase& c = GetParam();
  view.SetText(c.before);
  // Setting a text is no step of its own, so the undo seen later comes from the edit.
  EXPECT_FALSE(view.CanUndo());
  view.Select(c.caret, c.caret);
  c.edit(view);
  const std::string edited = view.Text().Text();
  ASSERT_TRUE(view.CanUndo());
  EXPECT_TRUE(view.Undo());
  EXPECT_EQ(view.Text().Text(), c.afterUndo);
  EXPECT_EQ(view.Selected(), c.selectedAfterUndo) << "what undo put back is selected";
  EXPECT_TRUE(view.Undo());
  EXPECT_EQ(view.Text().Text(), edited) << "undo again redoes";
}

INSTANTIATE_TEST_SUITE_P(Steps, LogViewUndo,
                         testing::Values(UndoCase{"ARunOfTyping", "ab", 1,
                                                  [](LogView& v) {
                                                    // Enter does not end the run: "xy", the line break
                                                    // and "z" go in one undo.
                                                    for (char c : std::string("xy\rz")) v.Type(c);
                                                  },
                                                  "ab", ""},
                                         UndoCase{"BackspacesInAndBeforeTheTypedRun", "abc", 2,
                                                  [](LogView& v) {
                                                    // The first backspace takes the typed "x" and the
                                                    // next two take "b" and "a", which were there
                                                    // before. Undo must put back "ab" but not the "x".
                                                    for (char c : std::string("x\b\b\b")) v.Type(c);
                                                  },
                                                  "abc", "ab"},
                                         UndoCase{"ARunOfDeletes", "abcd", 1,
                                                  [](LogView& v) {
                                                    // Both deletes happen at offset 1 and take "b", then
                                                    // "c"; the second is added behind the first in what
                                                    // undo puts back.
                                                    v.DeleteForward();
                                                    v.DeleteForward();
                                                  },
                                                  "abcd", "bc"},
                                         UndoCase{"TypingOverASelection", "abcd", 1,
                                                  [](LogView& v) {
                                                    // The bytes typed over go with the run that replaces
                                                    // them, so one undo removes "xy" and brings back
                                                    // "bc".
                                                    v.Select(1, 3);
                                                    v.Type('x');
                                                    v.Type('y');
                                                  },
                                                  "abcd", "bc"},
                                         UndoCase{"MovingAwayEndsARun", "ab", 2,
                                                  [](LogView& v) {
                                                    v.Type('x');
                                                    // The caret comes back to the same place, but the
                                                    // move alone ends the run, so undo takes just the
                                                    // "y".
                                                    v.Move(Motion::Left, false);
                                                    v.Move(Motion::Right, false);
                                                    v.Type('y');
                                                  },
                                                  "abx", ""},
                                         UndoCase{"AReplacedSelectionIsAStepOfItsOwn", "abcd", 0,
                                                  [](LogView& v) {
                                                    v.Type('x');
                                                    // In "xabcd" this selects "bc". Undo of the
                                                    // replacement leaves the typed "x", which belongs to
                                                    // the step before.
                                                    v.Select(2, 4);
                                                    v.ReplaceSelection("pasted");
                                                  },
                                                  "xabcd", "bc"}),
                         [](const testing::TestParamInfo<UndoCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(LogViewTest, AppendsAndNewTextEmptyTheUndo) {
  view.SetText("ab");
  view.Type('x');
  // The append changes the text by other means than the user's edits, and undo's one step does not
  // survive it.
  view.AppendLine("log");
  EXPECT_FALSE(view.CanUndo());
  EXPECT_FALSE(view.Undo());
  view.Type('y');
  view.SetText("new");
  EXPECT_FALSE(view.CanUndo());
  view.Type('z');
  // Forgets the step but leaves the text as it is, "z" included.
  view.EmptyUndo();
  EXPECT_FALSE(view.CanUndo());
  EXPECT_EQ(view.Text().Text(), "znew");
}

// Code page 932: a lead byte and its trail byte are one character, whatever
// the trail byte (0x5C, the backslash, among them). Each double-byte
// character is 10 pixels wide.
class LogViewDoubleByte : public LogViewTest {
 protected:
  LogViewDoubleByte() {
    // Starts from the glyphs that the base class has already set, so single bytes keep their 5
    // pixels and just the double-byte widths change.
    logpane::Glyphs glyphs = view.CurrentGlyphs();
    glyphs.doubleByteWidths.fill(10);
    view.SetGlyphs(glyphs);
    view.SetLeadBytes(logpane::CodePage932LeadBytes());
  }
};

// "a", two double-byte characters (the second with trail byte 0x5C), "b".
constexpr char kMixed[] =
    "a\x82\xA0\x81\x5C"
    "b";

struct CharacterMoveCase {
  const char* name;
  // The characters of the text begin at 0, 1, 3 and 5 and the end is 6; 2 and 4 lie inside pairs,
  // and no move may stop there.
  std::size_t caret;
  Motion motion;
  std::size_t newCaret;
};
void PrintTo(const CharacterMoveCase& c, std::ostream* os) { *os << c.name; }

class LogViewDoubleByteMove : public LogViewDoubleByte,
                              public testing::WithParamInterface<CharacterMoveCase> {};

TEST_P(LogViewDoubleByteMove, MovesOverWholeCharacters) {
  const CharacterMoveCase& c = GetParam();
  view.SetText(kMixed);
  view.Select(c.caret, c.caret);
  view.Move(c.motion, false);
  EXPECT_EQ(view.Caret(), c.newCaret);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LogViewDoubleByteMove,
    testing::Values(CharacterMoveCase{"RightOverAPair", 1, Motion::Right, 3},
                    CharacterMoveCase{"RightOverAPairWithTrail5C", 3, Motion::Right, 5},
                    CharacterMoveCase{"LeftOverAPairWithTrail5C", 5, Motion::Left, 3},
                    CharacterMoveCase{"LeftOverAPair", 3, Motion::Left, 1},
                    CharacterMoveCase{"EndOfTheRow", 0, Motion::RowEnd, 6}),
    [](const testing::TestParamInfo<CharacterMoveCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(LogViewDoubleByte, SelectsHitsAndDeletesWholeCharacters) {
  view.SetText(kMixed);
  view.Select(2, 4);
  EXPECT_EQ(view.Anchor(), 1u) << "an offset inside a character means its start";
  EXPECT_EQ(view.Caret(), 3u);
  // The first pair covers 5 to 15 pixels. 7 is nearer to its left edge, offset 1, and 12 nearer to
  // its right edge, offset 3.
  EXPECT_EQ(view.OffsetAt(0, 7), 1u);
  EXPECT_EQ(view.OffsetAt(0, 12), 3u) << "nearest boundary, never inside a character";
  EXPECT_EQ(view.XInRow(3), 15);
  view.Select(5, 5);
  // The byte before the caret is 0x5C, a backslash if read alone. Backspace has to see that it is
  // a trail byte and take both bytes.
  view.Type('\b');
  EXPECT_EQ(view.Text().Text(),
            "a\x82\xA0"
            "b");
  view.Select(1, 1);
  view.DeleteForward();
  EXPECT_EQ(view.Text().Text(), "ab");
}

TEST_F(LogViewDoubleByte, ATypedLeadByteWaitsForItsTrailByte) {
  view.SetText("ab");
  view.Select(1, 1);
  // The view keeps the lead byte to itself until the next typed byte; put in at once, it would
  // join with the "b" after the caret.
  view.Type('\x81');
  EXPECT_EQ(view.Text().Text(), "ab") << "nothing yet";
  view.Type('\x5C');
  EXPECT_EQ(view.Text().Text(),
            "a\x81\x5C"
            "b");
  EXPECT_EQ(view.Caret(), 3u);
  view.Type('\x82');
  // Enter cannot complete the pair, so the waiting 0x82 is dropped and the line break goes in as
  // usual.
  view.Type('\r');
  EXPECT_EQ(view.Text().Text(), "a\x81\x5C\r\nb") << "a lead byte without a trail byte goes";
  view.Undo();
  EXPECT_EQ(view.Text().Text(), "ab") << "the pair was typed in the same run";
}

// Edits that join a lead byte to the byte after it leave the caret and the
// anchor at the joined character's start, never between its bytes.
struct JoiningEditCase {
  const char* name;
  // Goes in through Append, as bytes from the link may, so it can hold a lead byte that has no
  // trail byte.
  const char* appended;
  std::size_t caret;
  // Deleting the blank brings "a" directly behind 0x81, and the two become one character. The
  // caret would be at 1, between them, and moves to 0. Undoing twice puts "@" back behind 0x9F:
  // its selection would begin at 1, so the anchor goes to 0 while the caret stays at 2.
  std::function<void(LogView&)> edit;
  std::string text;
  std::size_t anchor, newCaret;
};
void PrintTo(const JoiningEditCase& c, std::ostream* os) { *os << c.name; }

class LogViewJoiningEdit : public LogViewDoubleByte,
                           public testing::WithParamInterface<JoiningEditCase> {};

TEST_P(LogViewJoiningEdit, LeavesCaretAndAnchorOnWholeCharacters) {
  const JoiningEditCase& c = GetParam();
  view.Append(c.appended);
  view.Select(c.caret, c.caret);
  c.edit(view);
  EXPECT_EQ(view.Text().Text(), c.text);
  EXPECT_EQ(view.Anchor(), c.anchor);
  EXPECT_EQ(view.Caret(), c.newCaret);
  // Typing goes in beside the whole character, not between its bytes.
  view.Select(view.Caret(), view.Caret());
  // A caret left at 1 would put the "z" between the two bytes, and the pair looked for next would
  // be gone.
  view.Type('z');
  EXPECT_NE(view.Text().Text().find(c.text.substr(0, 2)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, LogViewJoiningEdit,
    testing::Values(JoiningEditCase{"Delete", "\x81 a", 1, [](LogView& v) { v.DeleteForward(); },
                                    "\x81"
                                    "a",
                                    0, 0},
                    JoiningEditCase{"Backspace", "\x81 a", 2, [](LogView& v) { v.Type('\b'); },
                                    "\x81"
                                    "a",
                                    0, 0},
                    JoiningEditCase{"Paste", "a", 0, [](LogView& v) { v.ReplaceSelection("\x81"); },
                                    "\x81"
                                    "a",
                                    0, 0},
                    JoiningEditCase{"UndoTwice", "\x9F", 1,
                                    [](LogView& v) {
                                      v.Type('@');
                                      v.Undo();
                                      v.Undo();
                                    },
                                    "\x9F@", 0, 2}),
    [](const testing::TestParamInfo<JoiningEditCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(LogViewDoubleByte, RowsBreakBetweenCharacters) {
  // Ten pairs of 10 pixels: five to a row of 50.
  std::string pairs;
  for (int i = 0; i < 10; ++i) pairs += "\x82\xA0";
  view.SetText("a" + pairs);
  // The "a" takes 5 pixels and four pairs 40. A fifth pair would end at 55, so the row breaks at 1
  // + 4 * 2 = 9 and leaves 5 pixels empty.
  EXPECT_EQ(view.Row(1).begin, 9u) << "after \"a\" and four pairs";
  // A lead byte at the end stands alone, until its trail byte comes.
  view.SetText("x\x82");
  view.Select(2, 2);
  view.Move(Motion::Left, false);
  EXPECT_EQ(view.Caret(), 1u);
  // Held, because an append otherwise moves the caret to the end and would hide the case: the new
  // byte makes offset 2 the middle of a pair.
  view.HoldSelection(true);
  view.Select(2, 2);
  view.Append("\xA0");
  EXPECT_EQ(view.Caret(), 1u) << "the held caret keeps to whole characters";
}

// Out of memory in the middle of an edit: every allocation that an edit
// makes is made to fail in turn, and after each failure the view must be as
// it was before the edit, to every question, undo included.
struct Observed {
  std::string text;
  std::size_t anchor, caret;
  std::vector<std::size_t> lineStarts;
  std::vector<std::string> rows;
  std::size_t firstVisibleRow;
  std::ptrdiff_t caretRow;
  // Empty when there was nothing to undo, which keeps that case apart from an undo that leads to
  // an empty text.
  std::optional<std::string> afterUndo;
  bool operator==(const Observed&) const = default;
};

// Takes the view by value, since the Undo at the end changes it; the caller's view must stay as it
// was for the edit and the next comparison.
Observed Observe(LogView view) {
  Observed seen{view.Text().Text(),
                view.Anchor(),
                view.Caret(),
                {},
                {},
                view.FirstVisibleRow(),
                view.CaretRowInView(),
                {}};
  for (std::size_t line = 0; line < view.Text().LineCount(); ++line)
    seen.lineStarts.push_back(view.Text().LineStart(line));
  for (std::size_t row = 0; row < view.RowCount(); ++row)
    seen.rows.emplace_back(view.Bytes(view.Row(row)));
  // Comes last, after the text and rows have been read, because it replaces them.
  if (view.Undo()) seen.afterUndo = view.Text().Text();
  return seen;
}

struct FailureCase {
  const char* name;
  std::function<void(LogView&)> prepare, edit;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class LogViewOutOfMemory : public LogViewTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(LogViewOutOfMemory, AnEditThatFailsChangesNothing) {
  view.SetText("one two three four\r\nfive six seven eight nine ten\r\neleven");
  view.VisibleRows();
  GetParam().prepare(view);
  // `failing` is the number of allocations that succeed before one fails. It grows by one until
  // the edit gets through, so the rounds before that fail at the first, second, third allocation
  // and so on.
  for (long failing = 0;; ++failing) {
    // A new copy for each round, so that a failed try cannot influence the next.
    LogView tried = view;
    // Observing allocates too, so it is done before the count is set.
    const Observed before = Observe(tried);
    bool failed = false;
    unit_test::allocationsBeforeFailure = failing;
    try {
      GetParam().edit(tried);
    } catch (const std::bad_alloc&) {
      failed = true;
    }
    // Reset before anything else runs: the checks and Observe allocate, and would throw outside
    // the try.
    unit_test::allocationsBeforeFailure = -1;
    if (!failed) {
      // Getting through at 0 would mean that no failure was tried at all.
      EXPECT_GT(failing, 0) << "the edit allocates";
      EXPECT_NE(Observe(tried), before) << "the edit changes the view";
      break;
    }
    // ASSERT rather than EXPECT ends the test at the first round that differs.
    ASSERT_EQ(Observe(tried), before) << "allocation " << failing << " failed";
  }
}

// Each edit where it allocates: new lines in the index, text beyond what
// the string holds, undo's copy of the bytes that go.
const auto kPasted = [](LogView& v) {
  // Just after "five" on the second line. The paste leaves a step to undo, which a failed edit
  // after it must leave usable.
  v.Select(24, 24);
  v.ReplaceSelection("some text pasted in the middle");
};
const auto kDeleted = [](LogView& v) {
  // Takes 22 bytes across the first line break into undo and leaves the caret at 2, so that the
  // next delete has to add to the same run.
  v.Select(2, 24);
  v.DeleteForward();
};

INSTANTIATE_TEST_SUITE_P(
    Edits, LogViewOutOfMemory,
    testing::Values(
        FailureCase{"AppendToTheLastLine", kPasted,
                    [](LogView& v) { v.Append(" twelve thirteen fourteen fifteen"); }},
        FailureCase{"AppendLines", kPasted,
                    [](LogView& v) { v.AppendLine("a\r\nb\r\nc\r\nd\r\ne\r\nf"); }},
        FailureCase{"ReplaceAcrossLines", [](LogView& v) { v.Select(5, 30); },
                    [](LogView& v) { v.ReplaceSelection("new\r\nlines\r\nhere and there"); }},
        FailureCase{"BackspaceBeforeTheRun",
                    [](LogView& v) {
                      v.Select(2, 24);
                      // Removes the selection and begins the run. The tested backspace then takes
                      // the "n" before it, a byte that belongs in front of those undo already
                      // holds.
                      v.Type('\b');
                    },
                    [](LogView& v) { v.Type('\b'); }},
        FailureCase{"DeleteInTheRun", kDeleted, [](LogView& v) { v.DeleteForward(); }},
        FailureCase{"Undo", kPasted, [](LogView& v) { v.Undo(); }},
        FailureCase{"NewText", kPasted,
                    [](LogView& v) { v.SetText("a whole new text\r\nof two lines and more"); }}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
