#include "stand_in_player/script_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace stand_in {
namespace {

// The lines of `input` when each read gives at most `readSize` bytes, as a
// pipe gives what has arrived.
std::vector<std::string> LinesRead(const std::string& input, std::size_t readSize) {
  std::size_t at = 0;
  std::vector<std::string> lines;
  ReadLines(
      [&](char* buffer, std::size_t size) {
        const std::size_t count = std::min({size, readSize, input.size() - at});
        input.copy(buffer, count, at);
        at += count;
        return count;
      },
      [&](const std::string& line) { lines.push_back(line); });
  return lines;
}

TEST(ReadLines, HandsOnEveryLineWhole) {
  using namespace std::string_literals;
  // A fixed buffer of 4096 bytes once cut this line after 4095 bytes and ran
  // its tail, "quit", as a step of its own.
  const std::string longLine = "tcp-say " + std::string(4087, 'a') + "quit" + std::string(900, 'b');
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"lines of every length", "a\n\n" + longLine + "\nquit\n", {"a", "", longLine, "quit"}},
      {"a last line without a line break", "send 1000 3\nquit", {"send 1000 3", "quit"}},
      {"CR and NUL stay in the line", "tcp-say a\0b\r\n"s, {"tcp-say a\0b\r"s}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) {
    for (const std::size_t readSize : {std::size_t{1}, std::size_t{7}, std::size_t{100000}}) {
      EXPECT_EQ(LinesRead(c.input, readSize), c.lines) << c.name << ", reads of " << readSize;
    }
  }
}

}  // namespace
}  // namespace stand_in
