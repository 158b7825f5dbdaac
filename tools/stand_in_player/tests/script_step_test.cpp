/*
 * Fixes the text form of a step. ParseStep turns a line into a Step, gives nothing for a blank
 * line or a comment, and throws StepError with an exact message for a malformed line, while
 * ParseNumber reports a bad number as nullopt. Most tests walk a table, so a new case is a new
 * row.
 */
#include "stand_in_player/script_step.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace stand_in {
namespace {

// Fields left out are zero or empty, which the comparison of whole steps relies on: "sleep 250"
// must give code 0, number 250 and no text.
Step MakeStep(StepKind kind, std::int64_t code = 0, std::int64_t number = 0,
              std::string text = {}) {
  return {kind, code, number, std::move(text)};
}

TEST(ParseStep, ReadsEveryKindOfStep) {
  struct Case {
    std::string line;
    Step step;
  };
  // One blank separates a text from what precedes it and the rest is kept: two blanks after 1800
  // leave one at the front of the text. Before numbers, runs of blanks are skipped. A closing CR
  // is dropped, so lines ending in CR LF parse too. The limits themselves pass: 86400000 ms and
  // 255 characters.
  const Case cases[] = {
      {"wait-register", MakeStep(StepKind::WaitRegister)},
      {"  wait-connect", MakeStep(StepKind::WaitConnect)},
      {"send 1000 3", MakeStep(StepKind::Send, 1000, 3)},
      {"send 1201", MakeStep(StepKind::Send, 1201, 0)},
      {"post  1400   -1", MakeStep(StepKind::Post, 1400, -1)},
      {"post 0x100003E8 0xC000", MakeStep(StepKind::Post, 0x100003E8, 0xC000)},
      {"send-text 1200 Hello", MakeStep(StepKind::SendText, 1200, 0, "Hello")},
      {"post-text 1800  C:\\a b.avi  ", MakeStep(StepKind::PostText, 1800, 0, " C:\\a b.avi  ")},
      {"sleep 250", MakeStep(StepKind::Sleep, 0, 250)},
      {"sleep 86400000", MakeStep(StepKind::Sleep, 0, 86400000)},
      {"timeline", MakeStep(StepKind::Timeline, 0, 0)},
      {"timeline 3", MakeStep(StepKind::Timeline, 0, 3)},
      {"tcp-say Now playing", MakeStep(StepKind::TcpSay, 0, 0, "Now playing")},
      {"tcp-say", MakeStep(StepKind::TcpSay, 0, 0, "")},
      {"tcp-say  x ", MakeStep(StepKind::TcpSay, 0, 0, " x ")},
      {"tcp-close", MakeStep(StepKind::TcpClose)},
      {"quit\r", MakeStep(StepKind::Quit)},
      {"send-text 1100 00:00:01\r", MakeStep(StepKind::SendText, 1100, 0, "00:00:01")},
      {"post-text 1200 " + std::string(255, 'a'),
       MakeStep(StepKind::PostText, 1200, 0, std::string(255, 'a'))},
  };
  for (const Case& c : cases) {
    const std::optional<Step> step = ParseStep(c.line);
    // Ends the test before the empty optional would be dereferenced below.
    ASSERT_TRUE(step.has_value()) << c.line;
    EXPECT_EQ(*step, c.step) << c.line;
  }
}

TEST(ParseStep, SkipsBlankLinesAndComments) {
  for (const char* line : {"", "   ", "\t", "\r", "# send 1000 3", "  #quit"}) {
    EXPECT_FALSE(ParseStep(line).has_value()) << line;
  }
}

TEST(ParseStep, RejectsMalformedSteps) {
  struct Case {
    std::string line;
    const char* message;
  };
  // 86400001 ms and 256 characters are each one past the limit. Step names are case-sensitive, and
  // a text step with just a blank after its code counts as having no text, though tcp-say accepts
  // an empty one.
  const Case cases[] = {
      {"jump 3", "unknown step 'jump'"},
      {"Send 1000 3", "unknown step 'Send'"},
      {"send", "send needs CODE"},
      {"send x", "send: CODE 'x' is not a number"},
      {"post 1000 3x", "post: ARG '3x' is not a number"},
      {"send 1000 3 4", "send: unexpected '4'"},
      {"send-text 1200", "send-text needs TEXT"},
      {"post-text 1200 ", "post-text needs TEXT"},
      {"sleep", "sleep needs MS"},
      {"sleep -5", "sleep: MS must not be negative"},
      {"sleep 86400001", "sleep: MS must be at most 86400000 (one day)"},
      {"sleep 9223372036854775807", "sleep: MS must be at most 86400000 (one day)"},
      {"timeline 0", "timeline: COUNT must be positive"},
      {"quit now", "quit: unexpected 'now'"},
      {"wait-register 5", "wait-register: unexpected '5'"},
      {"send-text 1200 " + std::string(256, 'a'),
       "send-text: TEXT is 256 characters long; an atom holds at most 255"},
  };
  for (const Case& c : cases) {
    try {
      ParseStep(c.line);
      // Reached when ParseStep returned instead of throwing; the loop then goes on to the next
      // row.
      ADD_FAILURE() << "accepted: " << c.line;
    } catch (const StepError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.line;
    }
  }
}

TEST(ParseNumber, TakesDecimalAndHexPatterns) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  };
  // Hex is read as a 64-bit pattern, so sixteen F digits give -1 while eight give 4294967295.
  // Decimals must fit the signed range: one past LLONG_MAX gives nothing.
  const Case cases[] = {
      {"0", 0},
      {"-2147483648", INT_MIN},
      {"0xC0AB", 0xC0AB},
      {"0XffffFFFF", 0xFFFFFFFF},
      {"0xFFFFFFFFFFFFFFFF", -1},
      {"9223372036854775807", LLONG_MAX},
      {"9223372036854775808", std::nullopt},
      {"0x10000000000000000", std::nullopt},
      {"", std::nullopt},
      {"0x", std::nullopt},
      {"+1", std::nullopt},
      {"-0x1", std::nullopt},
      {"12a", std::nullopt},
      {" 1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
  }
}

}  // namespace
}  // namespace stand_in
