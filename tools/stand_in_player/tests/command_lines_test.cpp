/*
 * Feeds a CommandLines framer pieces of a byte stream and checks the commands it hands back: their
 * text, their length and how each line ended. Feed returns the lines whose end is already certain,
 * while Quiet and End settle what is left over at a pause or at the close. The table lists
 * receives as they might arrive, so an end may be split between two of them.
 */
#include "stand_in_player/check/command_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stand_in::check {
namespace {

struct Expected {
  std::string text;
  std::size_t length;
  LineEnd end;
};

TEST(CommandLines, TellsHowEachLineEnded) {
  // Nothing stops after the feeds, Quiet reports a pause in the stream, and End reports its close.
  // The same leftover bytes can come out differently: "5000 7" without an end yields no line at
  // Quiet, but a NoneBeforeClose line at End.
  enum class Then { Nothing, Quiet, End };
  struct Case {
    const char* name;
    std::vector<std::string> feeds;
    Then then;
    std::vector<Expected> lines;
  };
  // The text expected for this line is cut to kKeptCommandBytes, while its length must still count
  // all 20000 bytes.
  const std::string longLine(20000, 'x');
  const Case cases[] = {
      {"CR LF", {"5000 7\r\n"}, Then::Nothing, {{"5000 7", 6, LineEnd::CrLf}}},
      {"CR LF split between receives",
       {"5000 7\r", "\n"},
       Then::Nothing,
       {{"5000 7", 6, LineEnd::CrLf}}},
      {"an empty line", {"\r\n"}, Then::Nothing, {{"", 0, LineEnd::CrLf}}},
      {"LF alone",
       {"5000 7\n5000 8\n"},
       Then::Nothing,
       {{"5000 7", 6, LineEnd::LfAlone}, {"5000 8", 6, LineEnd::LfAlone}}},
      {"CR alone, judged by the next byte",
       {"5000 7\r5000 8\r\n"},
       Then::Nothing,
       {{"5000 7", 6, LineEnd::CrAlone}, {"5000 8", 6, LineEnd::CrLf}}},
      {"CR CR LF",
       {"a\r\r\n"},
       Then::Nothing,
       {{"a", 1, LineEnd::CrAlone}, {"", 0, LineEnd::CrLf}}},
      {"a CR alone at a pause", {"5000 7\r"}, Then::Quiet, {{"5000 7", 6, LineEnd::CrAlone}}},
      {"no end at a pause: still under way", {"5000 7"}, Then::Quiet, {}},
      {"a CR alone at the close", {"5000 7\r"}, Then::End, {{"5000 7", 6, LineEnd::CrAlone}}},
      {"no end before the close",
       {"5000", " 7"},
       Then::End,
       {{"5000 7", 6, LineEnd::NoneBeforeClose}}},
      {"nothing under way at the close", {"5000 7\r\n"}, Then::End, {{"5000 7", 6, LineEnd::CrLf}}},
      {"a long line keeps its head and its length",
       {longLine + "\r\n"},
       Then::Nothing,
       {{longLine.substr(0, kKeptCommandBytes), 20000, LineEnd::CrLf}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandLines framer;
    std::vector<Command> lines;
    for (const std::string& feed : c.feeds) {
      for (Command& line : framer.Feed(feed)) lines.push_back(line);
    }
    std::optional<Command> last;
    if (c.then == Then::Quiet) last = framer.Quiet();
    if (c.then == Then::End) last = framer.End();
    if (last) lines.push_back(*last);
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].text, c.lines[i].text) << i;
      EXPECT_EQ(lines[i].length, c.lines[i].length) << i;
      EXPECT_EQ(lines[i].end, c.lines[i].end) << i;
    }
    // Bytes stay under way only where a pause met a line without any end; a CR alone is settled by
    // Quiet and leaves nothing pending.
    EXPECT_EQ(framer.Pending(), c.then == Then::Quiet && lines.empty());
  }
}

}  // namespace
}  // namespace stand_in::check
