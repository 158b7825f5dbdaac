/*
 * Checks that an error message gets a full stop exactly when its last byte, taken as unsigned, is
 * above the full stop's own 0x2E.
 */
#include "app/error_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorReportText, FullStopRule) {
  struct Case {
    std::string message;
    std::string shown;
  };
  // Letters and digits lie above 0x2E, while a blank, LF and "!" lie below it. An empty message
  // has no last byte and stays empty.
  const Case cases[] = {
      {"Not Connected", "Not Connected."},
      {"Connection Closed Gracefully.", "Connection Closed Gracefully."},
      {"", ""},
      {"Stop!", "Stop!"},
      {"a,", "a,"},
      {"(x)", "(x)"},
      {"trailing ", "trailing "},
      {"line\r\n", "line\r\n"},
      {"slash/", "slash/."},  // '/' is 0x2F, just above the full stop
      {"dash-", "dash-"},     // '-' is 0x2D
      {"Socket Error # 10066\r\nDirectory not empty",
       "Socket Error # 10066\r\nDirectory not empty."},
      {"digit 7", "digit 7."},
      {"caf\xE9", "caf\xE9."},  // bytes above 0x7F compare unsigned
  };
  for (const auto& c : cases) EXPECT_EQ(app::ErrorReportText(c.message), c.shown) << c.message;
}

}  // namespace
