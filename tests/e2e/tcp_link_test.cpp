// The TCP control link, with the test as the player: the buttons, the window's
// close, the session's end and the Restart Manager's close request reach the link, and the link's
// lines reach the log, in each of its sequences. The link's rules for every state it can be in are
// its unit tests'.
#include <gtest/gtest.h>

#include <string>

#include "main_form_design.h"
#include "support/client_process.h"
#include "support/log_watch.h"
#include "support/player_listener.h"
#include "support/pump.h"
#include "support/tcp_link_log.h"
#include "win32kit/bounded_send.h"

namespace {

using e2e::ClientProcess;
using e2e::LogBecomes;
using e2e::LogStays;
using e2e::PlayerListener;

using e2e::Connect;
using e2e::Disconnect;
using e2e::kConnected;
using e2e::kDisconnected;
using e2e::kPlayerClosed;
using e2e::kReaderGivesUp;

const std::string kRefused = "Socket Error # 10061\r\nConnection refused.\r\n";

// True when the client ended the connection in order and sent nothing.
bool PlayerSeesAnOrderlyEnd(PlayerListener& player) { return player.ReceiveToEnd() == ""; }

// A user's disconnect finds the reader waiting in its read, and the reader
// then logs "Read Error" and ends the link once more; or, rarely, in its short
// pause after a line, and it then ends silently. Which one only the program
// knows: either will do (the link's unit tests hold each), then nothing more.
bool LogEndsAfterTheUsersDisconnect(const ClientProcess& client, const std::string& before) {
  const std::string quiet = before + kDisconnected;
  const std::string full = quiet + kReaderGivesUp;
  if (!e2e::PumpUntil([&] {
        const std::string log = client.LogText();
        return log == quiet || log == full;
      }))
    return false;
  return LogStays(client, quiet) || (LogBecomes(client, full) && LogStays(client, full));
}

TEST(TcpLink, ConnectLogsPlayerLinesAndDisconnectEndsInOrder) {
  PlayerListener player;
  ClientProcess client;
  Connect(client);
  ASSERT_TRUE(player.Accept());
  EXPECT_EQ(client.LogText(), kConnected);
  player.Send("hello\r\n\r\nworld\r\n");
  const std::string lines = kConnected + "hello\r\nworld\r\n";
  ASSERT_TRUE(LogBecomes(client, lines)) << client.LogText();

  Disconnect(client);
  EXPECT_TRUE(PlayerSeesAnOrderlyEnd(player));
  EXPECT_TRUE(LogEndsAfterTheUsersDisconnect(client, lines)) << client.LogText();
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

TEST(TcpLink, RefusedConnectLogsTheSocketErrorAndTheNextConnectSucceeds) {
  ClientProcess client;
  Connect(client);
  EXPECT_EQ(client.LogText(), kRefused);
  EXPECT_TRUE(LogStays(client, kRefused)) << "no reader may run after a refusal";

  PlayerListener player;
  Connect(client);
  EXPECT_TRUE(player.Accept());
  EXPECT_EQ(client.LogText(), kRefused + kConnected);
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

TEST(TcpLink, PlayersCloseIsLoggedByTheReaderAndTheNextConnectStartsAfresh) {
  PlayerListener player;
  ClientProcess client;
  Connect(client);
  ASSERT_TRUE(player.Accept());
  player.Send("one\r\n");
  player.Close();
  std::string log = kConnected + "one\r\n" + kPlayerClosed;
  EXPECT_TRUE(LogBecomes(client, log)) << client.LogText();
  EXPECT_TRUE(LogStays(client, log)) << "the reader ended: " << client.LogText();

  Connect(client);
  ASSERT_TRUE(player.Accept());
  log += kConnected;
  EXPECT_EQ(client.LogText(), log);
  player.Send("two\r\n");
  EXPECT_TRUE(LogBecomes(client, log + "two\r\n")) << client.LogText();
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

TEST(TcpLink, ClosingTheWindowOnAnOpenLinkEndsItWithoutReadError) {
  PlayerListener player;
  ClientProcess client;
  Connect(client);
  ASSERT_TRUE(player.Accept());
  player.Send("one\r\n");
  ASSERT_TRUE(LogBecomes(client, kConnected + "one\r\n")) << client.LogText();

  EXPECT_EQ(e2e::CloseAndReadLog(client), kConnected + "one\r\n" + kDisconnected);
  EXPECT_TRUE(PlayerSeesAnOrderlyEnd(player));
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

TEST(TcpLink, EndOfTheSessionEndsAnOpenLinkLikeAClose) {
  PlayerListener player;
  ClientProcess client;
  Connect(client);
  ASSERT_TRUE(player.Accept());
  EXPECT_EQ(win32kit::SendBounded(client.Window(), WM_QUERYENDSESSION), TRUE);
  win32kit::SendBounded(client.Window(), WM_ENDSESSION, TRUE);
  // The link ended before the program would be torn down, the reader quietly.
  EXPECT_TRUE(PlayerSeesAnOrderlyEnd(player));
  EXPECT_TRUE(LogStays(client, kConnected + kDisconnected)) << client.LogText();
}

// The Restart Manager's request to close: the session goes on, but the
// program must end, as after its own close.
TEST(TcpLink, RestartManagersCloseRequestEndsTheProgramLikeAClose) {
  PlayerListener player;
  ClientProcess client;
  Connect(client);
  ASSERT_TRUE(player.Accept());
  client.ExpectEnd();
  EXPECT_EQ(win32kit::SendBounded(client.Window(), WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP),
            TRUE);
  win32kit::SendBounded(client.Window(), WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP);
  EXPECT_TRUE(PlayerSeesAnOrderlyEnd(player));
  EXPECT_TRUE(e2e::PumpUntil([&] { return !client.Running(); }));
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

}  // namespace
