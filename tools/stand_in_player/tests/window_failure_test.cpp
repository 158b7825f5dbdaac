/*
 * Checks that WindowFailure adds a cause to the error codes it knows and leaves others as a bare
 * number.
 */
#include "stand_in_player/window_failure.h"

#include <gtest/gtest.h>

namespace stand_in {
namespace {

TEST(WindowFailure, NamesTheCauseOfTheFailuresAClientWriterMeets) {
  struct Case {
    std::uint32_t error;
    const char* start;
  };
  // Rows ending in a colon leave the explanation after it free to change. Error 0 is still a
  // failure here, reported as hung.
  const Case cases[] = {
      {1400, "error 1400 (window gone: "}, {1460, "error 1460 (timed out: "},
      {5, "error 5 (access denied: "},     {87, "error 87 (invalid parameter)"},
      {1816, "error 1816 (queue full: "},  {0, "error 0 (hung: "},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(WindowFailure(c.error).starts_with(c.start)) << WindowFailure(c.error);
    EXPECT_TRUE(WindowFailure(c.error).ends_with(")")) << WindowFailure(c.error);
  }
  EXPECT_EQ(WindowFailure(1234), "error 1234");
}

}  // namespace
}  // namespace stand_in
