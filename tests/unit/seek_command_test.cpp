/*
 * Checks that a seek command is "5000", one blank and the position in plain decimal digits.
 */
#include <gtest/gtest.h>

#include "tcplink/seek_command.h"

namespace {

TEST(SeekCommand, PrefixThenPositionInDecimalWithoutLeadingZeros) {
  EXPECT_EQ(tcplink::SeekCommand(0), "5000 0");
  EXPECT_EQ(tcplink::SeekCommand(7), "5000 7");
  EXPECT_EQ(tcplink::SeekCommand(150), "5000 150");
  EXPECT_EQ(tcplink::SeekCommand(300), "5000 300");
}

}  // namespace
