/*
 * Checks how ReceiveBuffer cuts a byte stream into lines. Bytes go in through Append in whatever
 * pieces the test picks, and TakeLine gives back one finished line without its CR LF, or nullopt
 * while no pair has come. A line over the limit makes it throw LinkError. No socket is involved,
 * so the tests choose the splits themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tcplink/link_error.h"
#include "tcplink/receive_buffer.h"

namespace {

using tcplink::ReceiveBuffer;

constexpr std::size_t kMax = 16384;

// Drains the buffer after each Append, so a split line meets a TakeLine that finds only its first
// part. The input as a whole must end in CR LF, or the Empty check fails.
std::vector<std::string> LinesOf(const std::vector<std::string>& receives) {
  ReceiveBuffer buffer;
  std::vector<std::string> lines;
  for (const std::string& bytes : receives) {
    buffer.Append(bytes);
    while (auto line = buffer.TakeLine(kMax)) lines.push_back(*line);
  }
  EXPECT_TRUE(buffer.Empty());
  return lines;
}

TEST(TcpFraming, LinesEndAtTheFirstCrLfPairWhereverTheReceivesSplit) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::vector<std::string> receives;
    std::vector<std::string> lines;
  };
  // The s suffix in the last case keeps the bytes after \0, where a plain literal would be cut.
  const Case cases[] = {
      {"CR ends one receive, LF starts the next", {"abc\r", "\ndef\r\n"}, {"abc", "def"}},
      {"lone CR and lone LF are bytes of the line", {"a\rb\nc\r\n"}, {"a\rb\nc"}},
      {"LF before the pair stays in the line", {"abc\n", "def\r\n"}, {"abc\ndef"}},
      {"CR before the pair stays in the line", {"abc\r\r\n"}, {"abc\r"}},
      {"CR LF alone is an empty line", {"\r\n"}, {""}},
      {"several lines in one receive", {"a\r\nb\r\n\r\nc\r\n"}, {"a", "b", "", "c"}},
      {"a line over three receives", {"ab", "c", "d\r\n"}, {"abcd"}},
      {"any byte value", {"\x80\xff\0z\r\n"s}, {"\x80\xff\0z"s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LinesOf(c.receives), c.lines);
  }
}

TEST(TcpFraming, LineLengthLimitCountsBytesWithoutTheCrLf) {
  ReceiveBuffer buffer;
  buffer.Append(std::string(kMax, 'a') + "\r\n");
  EXPECT_EQ(buffer.TakeLine(kMax), std::string(kMax, 'a'));

  buffer.Append(std::string(kMax, 'b'));
  EXPECT_EQ(buffer.TakeLine(kMax), std::nullopt) << "a full-length line may still be ended";
  buffer.Append("\r\n");
  EXPECT_EQ(buffer.TakeLine(kMax), std::string(kMax, 'b'));
  EXPECT_TRUE(buffer.Empty());
}

TEST(TcpFraming, OverLongLineFailsAndStaysBuffered) {
  const std::string overLong(kMax + 1, 'x');
  for (const std::string& bytes : {overLong + "\r\n", overLong}) {
    ReceiveBuffer buffer;
    buffer.Append(bytes);
    // The second attempt must throw again, which shows that the first took nothing out.
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        buffer.TakeLine(kMax);
        ADD_FAILURE() << "an over-long line was taken";
      } catch (const tcplink::LinkError& error) {
        EXPECT_STREQ(error.what(), "Max line length exceeded.");
      }
    }
    EXPECT_FALSE(buffer.Empty());
  }
}

TEST(TcpFraming, ClearDropsAnUnfinishedLine) {
  ReceiveBuffer buffer;
  buffer.Append("a\r\nunfinished");
  EXPECT_EQ(buffer.TakeLine(kMax), "a");
  buffer.Clear();
  EXPECT_TRUE(buffer.Empty());
  // Had Clear left the old bytes, this line would read "unfinishedb".
  buffer.Append("b\r\n");
  EXPECT_EQ(buffer.TakeLine(kMax), "b");
}

}  // namespace
