// The program's append rule, as the log pane applies it to its text.
#include <gtest/gtest.h>

#include "logpane/log_view.h"

namespace {

std::string Append(std::string log, std::string_view text) {
  logpane::LogView view;
  view.SetText(log);
  view.AppendLine(text);
  return view.Text().Text();
}

TEST(LogAppend, AppendsLinesEndedByCrLfToAnEmptyLog) {
  EXPECT_EQ(Append(Append(Append("", "one"), "two"), "three"), "one\r\ntwo\r\nthree\r\n");
}

TEST(LogAppend, TypedCharactersAfterTheLastLineStayOnTheirOwnLine) {
  const std::string afterTyping = Append(Append("", "one") + "typed", "two");
  EXPECT_EQ(afterTyping, "one\r\ntyped\r\ntwo");
  // The log no longer ends with CR LF, so later appends keep that form.
  EXPECT_EQ(Append(afterTyping, "three"), "one\r\ntyped\r\ntwo\r\nthree");
}

TEST(LogAppend, EmptyTextAndTextWithCrLf) {
  EXPECT_EQ(Append("a\r\n", ""), "a\r\n\r\n");
  EXPECT_EQ(Append("", "Socket Error # 10061\r\nConnection refused."),
            "Socket Error # 10061\r\nConnection refused.\r\n");
}

TEST(LogAppend, LoneCrOrLfAtTheEndIsNotALineBreak) {
  EXPECT_EQ(Append("a\r", "b"), "a\r\r\nb");
  EXPECT_EQ(Append("a\n", "b"), "a\n\r\nb");
}

TEST(LogAppend, NulBytesShowAsQuestionMarksAndTheLineAndItsBreakStay) {
  using namespace std::string_literals;
  EXPECT_EQ(Append("", "ab\0cd"s), "ab?cd\r\n");
  EXPECT_EQ(Append("x", "\0\0"s), "x\r\n??");
}

}  // namespace
