/*
 * Feeds a LineFramer receives cut at various places and checks the items it finds, the bytes it
 * still holds and whether a line went past the limit. Only CR LF ends a line; any other CR or LF
 * stays in it as a byte. The first lone LF of a line is also told at once, as an item of its own,
 * before the line is complete. Past the limit the framer yields nothing more.
 */
#include "stand_in_player/line_framer.h"

#include <gtest/gtest.h>

namespace stand_in {

// For the failure messages.
void PrintTo(const Framed& item, std::ostream* out) {
  *out << (item.kind == Framed::Kind::Line ? "Line(" : "LoneLf(")
       << ::testing::PrintToString(item.text) << ")";
}

namespace {

using Kind = Framed::Kind;

// Joins the items of all receives into one list, so a case does not say which receive yielded an
// item.
std::vector<Framed> FeedAll(LineFramer& framer, const std::vector<std::string>& receives) {
  std::vector<Framed> found;
  for (const std::string& receive : receives) {
    for (Framed& item : framer.Feed(receive)) found.push_back(std::move(item));
  }
  return found;
}

Framed Line(std::string text) { return {Kind::Line, std::move(text)}; }
// The text is the line so far, with the LF itself at its end, whereas the text of a Line leaves
// out the CR LF.
Framed LoneLf(std::string text) { return {Kind::LoneLineFeed, std::move(text)}; }

TEST(LineFramer, SplitsReceivesIntoLinesAndTellsLoneLineFeeds) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::vector<std::string> receives;
    std::vector<Framed> found;
    std::string pending;
  };
  const Case cases[] = {
      {"one line", {"5000 12\r\n"}, {Line("5000 12")}, ""},
      {"several lines in one receive", {"a\r\nb\r\n\r\nc"}, {Line("a"), Line("b"), Line("")}, "c"},
      {"a line over receives", {"50", "00 1", "\r\n"}, {Line("5000 1")}, ""},
      {"the pair split between receives", {"bye\r", "\nnext"}, {Line("bye")}, "next"},
      {"CR at a receive's end, then no LF", {"a\r", "b\r\n"}, {Line("a\rb")}, ""},
      {"any byte value", {"\0\xFF\x7F\r\n"s}, {Line("\0\xFF\x7F"s)}, ""},
      {"nothing complete yet", {"partial", "\r"}, {}, "partial\r"},
      // An LF alone is a byte of the line, and is told once per line as it
      // arrives.
      {"a command ended by LF alone", {"5000 5\n"}, {LoneLf("5000 5\n")}, "5000 5\n"},
      {"then one ended by CR LF",
       {"5000 5\n", "5000 6\r\n"},
       {LoneLf("5000 5\n"), Line("5000 5\n5000 6")},
       ""},
      {"once per line", {"a\nb\n", "c\n"}, {LoneLf("a\n")}, "a\nb\nc\n"},
      {"again in the next line",
       {"a\n\r\nb\r\nc\n"},
       {LoneLf("a\n"), Line("a\n"), Line("b"), LoneLf("c\n")},
       "c\n"},
      {"an empty line ended by LF alone", {"\n"}, {LoneLf("\n")}, "\n"},
      {"LF alone right after a CR LF", {"x\r\n", "\n"}, {Line("x"), LoneLf("\n")}, "\n"},
      {"lone CR and LF inside a line",
       {"a\rb\nc\n\r\r\n"},
       {LoneLf("a\rb\n"), Line("a\rb\nc\n\r")},
       ""},
  };
  for (const Case& c : cases) {
    // The limit is well above every line in the table, so it plays no part here.
    LineFramer framer(100);
    EXPECT_EQ(FeedAll(framer, c.receives), c.found) << c.name;
    // A lone LF does not use up any bytes: after "5000 5\n" the item has been told, and the same
    // bytes are still pending as the start of the line.
    EXPECT_EQ(framer.Pending(), c.pending) << c.name;
    EXPECT_FALSE(framer.OverLimit()) << c.name;
  }
}

TEST(LineFramer, StopsAtALineLongerThanItsLimit) {
  struct Case {
    const char* name;
    std::vector<std::string> receives;
    bool overLimit;
    std::vector<Framed> found;
  };
  // The limit counts the line without its CR LF. "12345" and then a CR makes six bytes, but the CR
  // may be the start of the end, so the line is not over yet; "123" and "456" make six bytes of
  // content and are. Lines finished before the long one are still handed out, later ones are not.
  const Case cases[] = {
      {"a line of the limit", {"12345\r\n"}, false, {Line("12345")}},
      {"a line of the limit, CR LF still to come", {"12345", "\r"}, false, {}},
      {"one byte more, unfinished", {"123", "456"}, true, {}},
      {"one byte more, finished in one receive", {"ok\r\n123456\r\nlater\r\n"}, true, {Line("ok")}},
      {"nothing after the limit is passed", {"1234567", "\r\nok\r\n"}, true, {}},
  };
  for (const Case& c : cases) {
    LineFramer framer(5);
    EXPECT_EQ(FeedAll(framer, c.receives), c.found) << c.name;
    EXPECT_EQ(framer.OverLimit(), c.overLimit) << c.name;
  }
}

TEST(LineFramer, KeepsNoMoreThanTheLimitAndOneReceive) {
  LineFramer framer(64);
  const std::string receive(1000, 'x');
  // In all 100,000 bytes arrive without a line end, but at most 64 + 1000 = 1064 may be held.
  for (int i = 0; i < 100; ++i) framer.Feed(receive);
  EXPECT_TRUE(framer.OverLimit());
  EXPECT_LE(framer.Pending().size(), 64u + receive.size());
}

}  // namespace
}  // namespace stand_in
