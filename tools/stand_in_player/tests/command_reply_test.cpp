/*
 * Checks the reply line to each command and whether the connection closes after it. Matching is
 * exact, so "bye" closes but "bye " is unknown.
 */
#include "stand_in_player/command_reply.h"

#include <gtest/gtest.h>

namespace stand_in {
namespace {

TEST(ReplyTo, AnswersEachCommand) {
  struct Case {
    const char* command;
    const char* line;
    bool close;
  };
  // Leading zeros are dropped (007 gives 7), while a sign, a trailing space or a number as large
  // as 99999999999 returns the argument unchanged in the error.
  const Case cases[] = {
      {"5000 0", "Position: 0", false},
      {"5000 300", "Position: 300", false},
      {"5000 007", "Position: 7", false},
      {"5000 ", "Bad seek position: ", false},
      {"5000 -1", "Bad seek position: -1", false},
      {"5000 12 ", "Bad seek position: 12 ", false},
      {"5000 99999999999", "Bad seek position: 99999999999", false},
      {"5000", "Unknown command: 5000", false},
      {"bye", "Bye", true},
      {"bye ", "Unknown command: bye ", false},
      {"", "Empty command", false},
      {"play", "Unknown command: play", false},
  };
  for (const Case& c : cases) {
    const Reply reply = ReplyTo(c.command);
    EXPECT_EQ(reply.line, c.line) << c.command;
    EXPECT_EQ(reply.close, c.close) << c.command;
  }
}

}  // namespace
}  // namespace stand_in
