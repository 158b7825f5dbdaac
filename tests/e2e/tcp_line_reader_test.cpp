// The player's lines as the log shows them, end to end: framing across
// sends, the longest line, and bytes that are not ASCII.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/control_ids.h"
#include "support/client_process.h"
#include "support/log_watch.h"
#include "support/player_listener.h"

namespace {

using e2e::LogBecomes;
using e2e::LogStays;

class PlayerLines : public ::testing::Test {
 protected:
  void SetUp() override {
    client.ClickAndWait(app::ID_TCPCONNECTBUTTON);
    ASSERT_TRUE(player.Accept());
    ASSERT_EQ(client.LogText(), log);
  }
  void TearDown() override { EXPECT_EQ(client.CloseAndWait(), 0u); }

  e2e::PlayerListener player;
  e2e::ClientProcess client;
  std::string log = "Connected\r\n";
};

// Numbered words rather than one repeated byte, so a lost or doubled piece
// shows. Words, because the log wraps long lines, and under Wine wrapping one
// word of this size takes about a minute (words: about 20 s).
std::string LineOf(std::size_t length) {
  std::string line;
  for (int word = 0; line.size() < length; ++word) line += std::to_string(word) + ' ';
  line.resize(length);
  return line;
}

TEST_F(PlayerLines, LineOfTheMaximumLengthIsLoggedWhole) {
  const std::string line = LineOf(16384);
  player.Send(line + "\r\nnext\r\n");
  log += line + "\r\nnext\r\n";
  // Slow only for the wrapping of the long line (see LineOf).
  EXPECT_TRUE(LogBecomes(client, log, 120000)) << client.LogText().size() << " bytes of log";
}

TEST_F(PlayerLines, LongerLineFailsTheReadAndEndsTheLink) {
  player.Send(LineOf(16385) + "\r\n");
  log += "Read Error\r\nDisconnected\r\n";
  EXPECT_TRUE(LogBecomes(client, log)) << client.LogText().size() << " bytes of log";
  EXPECT_TRUE(LogStays(client, log));
  std::string rest;
  EXPECT_TRUE(player.ReceiveUntilEnd(rest)) << "the link must end";
}

TEST_F(PlayerLines, BytesAboveAsciiPassUnchanged) {
  std::string line;
  for (int byte = 0x80; byte <= 0xFF; ++byte) line += static_cast<char>(byte);
  player.Send(line + "\r\n");
  log += line + "\r\n";
  EXPECT_TRUE(LogBecomes(client, log)) << client.LogText();
}

TEST_F(PlayerLines, OnlyCrLfEndsALineWhereverTheSendsSplitIt) {
  struct Piece {
    const char* sent;
    const char* logged;  // what the log gains from it
  };
  const std::vector<std::vector<Piece>> cases = {
      {{"abc\r", ""}, {"\ndef\r\n", "abc\r\ndef\r\n"}},
      {{"abc\n", ""}, {"def\r\n", "abc\ndef\r\n"}},
      {{"x\ry", ""}, {"\r\n", "x\ry\r\n"}},
      {{"\r\n", ""}, {"a\r\nb\r\n", "a\r\nb\r\n"}},
  };
  for (const auto& pieces : cases) {
    for (const Piece& piece : pieces) {
      SCOPED_TRACE(::testing::PrintToString(std::string(piece.sent)));
      player.Send(piece.sent);
      log += piece.logged;
      const bool logsALine = *piece.logged != '\0';
      EXPECT_TRUE(logsALine ? LogBecomes(client, log) : LogStays(client, log)) << client.LogText();
    }
  }
}

}  // namespace
