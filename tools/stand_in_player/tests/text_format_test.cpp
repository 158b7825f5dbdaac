/*
 * Compares the results of Quoted, ClockText and AtomNumber with exact texts, so a change of a
 * single character fails.
 */
#include "stand_in_player/text_format.h"

#include <gtest/gtest.h>

namespace stand_in {
namespace {

TEST(Quoted, KeepsEveryByteReadableOnOneLine) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    const char* quoted;
  };
  // The s suffix keeps the NUL in the string, where a plain literal would end at it. Byte 0xE9
  // stays as it is, being no control byte.
  const Case cases[] = {
      {"", "\"\""},
      {"Tesk Player Communication", "\"Tesk Player Communication\""},
      {"C:\\a \"b\"", "\"C:\\\\a \\\"b\\\"\""},
      {"a\rb\nc\td", "\"a\\rb\\nc\\td\""},
      {"\0\x1F\x7F"s, "\"\\x00\\x1F\\x7F\""},
      {"caf\xE9", "\"caf\xE9\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Quoted(c.text), c.quoted);
  }
}

TEST(ClockText, CountsHoursMinutesAndSeconds) {
  EXPECT_EQ(ClockText(0), "00:00:00");
  EXPECT_EQ(ClockText(59), "00:00:59");
  EXPECT_EQ(ClockText(60), "00:01:00");
  EXPECT_EQ(ClockText(3599), "00:59:59");
  EXPECT_EQ(ClockText(3600), "01:00:00");
  // 360000 / 3600 is 100: two digits are the least width, not the most.
  EXPECT_EQ(ClockText(360000), "100:00:00");
}

TEST(AtomNumber, ShowsFourHexDigits) {
  EXPECT_EQ(AtomNumber(0xC0AB), "0xC0AB");
  EXPECT_EQ(AtomNumber(5), "0x0005");
}

}  // namespace
}  // namespace stand_in
