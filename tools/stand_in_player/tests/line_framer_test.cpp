#include "line_framer.h"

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
    LineFramer framer;
    std::vector<std::string> lines;
    for (const std::string& receive : c.receives) {
      for (std::string& line : framer.Feed(receive)) {
        lines.push_back(std::move(line));
      }
    }
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_EQ(framer.Pending(), c.pending) << c.name;
  }
}

}  // namespace
}  // namespace stand_in
