#include "stand_in_player/line_framer.h"

#include <gtest/gtest.h>

namespace stand_in {
namespace {

TEST(LineFramer, SplitsReceivesIntoLines) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::vector<std::string> receives;
    std::vector<std::string> lines;
    std::string pending;
  };
  const Case cases[] = {
      {"one line", {"5000 12\r\n"}, {"5000 12"}, ""},
      {"several lines in one receive", {"a\r\nb\r\n\r\nc"}, {"a", "b", ""}, "c"},
      {"a line over receives", {"50", "00 1", "\r\n"}, {"5000 1"}, ""},
      {"the pair split between receives", {"bye\r", "\nnext"}, {"bye"}, "next"},
      {"CR at a receive's end, then no LF", {"a\r", "b\r\n"}, {"a\rb"}, ""},
      {"lone CR and LF are bytes of the line", {"a\rb\nc\n\r\r\n"}, {"a\rb\nc\n\r"}, ""},
      {"any byte value", {"\0\xFF\x7F\r\n"s}, {"\0\xFF\x7F"s}, ""},
      {"nothing complete yet", {"partial", "\r"}, {}, "partial\r"},
  };
  for (const Case& c : cases) {
    LineFramer framer(100);
    std::vector<std::string> lines;
    for (const std::string& receive : c.receives) {
      for (std::string& line : framer.Feed(receive)) {
        lines.push_back(std::move(line));
      }
    }
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_EQ(framer.Pending(), c.pending) << c.name;
    EXPECT_FALSE(framer.OverLimit()) << c.name;
  }
}

TEST(LineFramer, StopsAtALineLongerThanItsLimit) {
  struct Case {
    const char* name;
    std::vector<std::string> receives;
    bool overLimit;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a line of the limit", {"12345\r\n"}, false, {"12345"}},
      {"a line of the limit, CR LF still to come", {"12345", "\r"}, false, {}},
      {"one byte more, unfinished", {"123", "456"}, true, {}},
      {"one byte more, finished in one receive", {"ok\r\n123456\r\nlater\r\n"}, true, {"ok"}},
      {"nothing after the limit is passed", {"1234567", "\r\nok\r\n"}, true, {}},
  };
  for (const Case& c : cases) {
    LineFramer framer(5);
    std::vector<std::string> lines;
    for (const std::string& receive : c.receives) {
      for (std::string& line : framer.Feed(receive)) lines.push_back(std::move(line));
    }
    EXPECT_EQ(framer.OverLimit(), c.overLimit) << c.name;
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

TEST(LineFramer, KeepsNoMoreThanTheLimitAndOneReceive) {
  LineFramer framer(64);
  const std::string receive(1000, 'x');
  for (int i = 0; i < 100; ++i) framer.Feed(receive);
  EXPECT_TRUE(framer.OverLimit());
  EXPECT_LE(framer.Pending().size(), 64u + receive.size());
}

}  // namespace
}  // namespace stand_in
