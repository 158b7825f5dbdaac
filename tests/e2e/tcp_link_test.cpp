// The TCP control link, with the test as the player: how connections open,
// end and are replaced, as the log and the player see it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/control_ids.h"
#include "support/client_process.h"
#include "support/log_watch.h"
#include "support/player_listener.h"

namespace {

using e2e::ClientProcess;
using e2e::LogBecomes;
using e2e::LogStays;
using e2e::PlayerListener;

const std::string kConnected = "Connected\r\n";
const std::string kDisconnected = "Disconnected\r\n";
const std::string kRefused = "Socket Error # 10061\r\nConnection refused.\r\n";
// What the reader logs when its read fails and it closes the link itself.
const std::string kReaderGivesUp = "Read Error\r\nDisconnected\r\n";
// The player's orderly close with no unfinished line: the link reports the
// end inside the read, then the reader gives up.
const std::string kPlayerClosed = kDisconnected + kReaderGivesUp;

void Connect(const ClientProcess& client) { client.ClickAndWait(app::ID_TCPCONNECTBUTTON); }
void Disconnect(const ClientProcess& client) { client.ClickAndWait(app::ID_TCPDISCONNECTBUTTON); }

// True when the client ended the connection in order and sent nothing.
bool PlayerSeesAnOrderlyEnd(PlayerListener& player) {
  std::string rest;
  return player.ReceiveUntilEnd(rest) && rest.empty();
}

TEST(TcpLink, ConnectLogsPlayerLinesAndDisconnectEndsInOrder) {
  PlayerListener player;
  ClientProcess client;
  Connect(client);
  ASSERT_TRUE(player.Accept());
  EXPECT_EQ(client.LogText(), kConnected);
  player.Send("hello\r\n\r\nworld\r\n");
  const std::string lines = kConnected + "hello\r\nworld\r\n";
  EXPECT_TRUE(LogBecomes(client, lines)) << client.LogText();
  // Meanwhile the reader has gone back to wait in its read, where the
  // disconnect makes it fail and close the link once more.
  ASSERT_TRUE(LogStays(client, lines));

  Disconnect(client);
  EXPECT_TRUE(PlayerSeesAnOrderlyEnd(player));
  EXPECT_TRUE(LogBecomes(client, lines + kDisconnected + kReaderGivesUp)) << client.LogText();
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

TEST(TcpLink, PlayersCloseEndsTheLinkAndTheNextConnectStartsAfresh) {
  struct Case {
    const char* name;
    const char* sentBeforeClose;
    std::string logAfterClose;
  };
  const Case cases[] = {
      {"last line whole", "one\r\n", kConnected + "one\r\n" + kPlayerClosed},
      // The unfinished bytes are dropped with no "Read Error"; the link stays
      // dropped, so the next connect logs no "Disconnected".
      {"last line unfinished", "one\r\npart", kConnected + "one\r\n" + kDisconnected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerListener player;
    ClientProcess client;
    Connect(client);
    ASSERT_TRUE(player.Accept());
    player.Send(c.sentBeforeClose);
    player.Close();
    EXPECT_TRUE(LogBecomes(client, c.logAfterClose)) << client.LogText();
    EXPECT_TRUE(LogStays(client, c.logAfterClose)) << client.LogText();

    Connect(client);
    ASSERT_TRUE(player.Accept());
    EXPECT_EQ(client.LogText(), c.logAfterClose + kConnected);
    player.Send("two\r\n");
    EXPECT_TRUE(LogBecomes(client, c.logAfterClose + kConnected + "two\r\n")) << client.LogText();
    EXPECT_EQ(client.CloseAndWait(), 0u);
  }
}

TEST(TcpLink, DisconnectDoesNothingUnlessTheLinkIsOpen) {
  ClientProcess client;
  Disconnect(client);
  EXPECT_EQ(client.LogText(), "") << "before any connect";

  Connect(client);
  Disconnect(client);
  EXPECT_EQ(client.LogText(), kRefused) << "after a refused connect";

  std::string log = kRefused;
  {
    PlayerListener player;
    Connect(client);
    ASSERT_TRUE(player.Accept());
    player.Send("part");
    player.Close();
    log += kConnected + kDisconnected;
    ASSERT_TRUE(LogBecomes(client, log)) << client.LogText();
    Disconnect(client);
    EXPECT_TRUE(LogStays(client, log)) << "dropped by the player: " << client.LogText();

    Connect(client);
    ASSERT_TRUE(player.Accept());
    player.Close();
    log += kConnected + kPlayerClosed;
    ASSERT_TRUE(LogBecomes(client, log)) << client.LogText();
    Disconnect(client);
    EXPECT_TRUE(LogStays(client, log)) << "closed by the reader: " << client.LogText();
  }
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

TEST(TcpLink, SecondQuickDisconnectFindsTheLinkClosed) {
  PlayerListener player;
  ClientProcess client;
  Connect(client);
  ASSERT_TRUE(player.Accept());
  ASSERT_TRUE(LogStays(client, kConnected)) << "the reader now waits in its read";
  Disconnect(client);
  Disconnect(client);
  EXPECT_TRUE(PlayerSeesAnOrderlyEnd(player));
  const std::string log = kConnected + kDisconnected + kReaderGivesUp;
  EXPECT_TRUE(LogBecomes(client, log)) << client.LogText();
  EXPECT_TRUE(LogStays(client, log)) << client.LogText();
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

TEST(TcpLink, ConnectOnAnOpenLinkReplacesTheConnectionWithOneNewReader) {
  PlayerListener player;
  ClientProcess client;
  Connect(client);
  ASSERT_TRUE(player.Accept());
  player.Send("old\r\n");
  std::string log = kConnected + "old\r\n";
  ASSERT_TRUE(LogBecomes(client, log)) << client.LogText();
  ASSERT_TRUE(LogStays(client, log)) << "the reader now waits in its read";

  // The click returns only after the old reader ended and the new connect ran.
  Connect(client);
  log += kDisconnected + kReaderGivesUp + kConnected;
  EXPECT_EQ(client.LogText(), log);
  EXPECT_TRUE(PlayerSeesAnOrderlyEnd(player)) << "the old connection";
  ASSERT_TRUE(player.Accept());
  EXPECT_FALSE(player.ConnectionWaiting(300)) << "one connect, one connection";

  // Two readers on the link would split or double these.
  for (const char* line : {"new 1", "new 2", "new 3"}) {
    player.Send(std::string(line) + "\r\n");
    log += std::string(line) + "\r\n";
  }
  EXPECT_TRUE(LogBecomes(client, log)) << client.LogText();
  EXPECT_TRUE(LogStays(client, log)) << client.LogText();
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

TEST(TcpLink, ClosingTheWindowWithTheLinkNotOpenLogsNothingMore) {
  struct Case {
    const char* name;
    bool playerListens;
    bool connect;
    std::string log;
  };
  const Case cases[] = {
      {"never connected", false, false, ""},
      {"connect refused", false, true, kRefused},
      {"closed by the player", true, true, kConnected + kPlayerClosed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<PlayerListener> player;
    if (c.playerListens) player.emplace();
    ClientProcess client;
    if (c.connect) Connect(client);
    if (player) {
      ASSERT_TRUE(player->Accept());
      player->Close();
    }
    ASSERT_TRUE(LogBecomes(client, c.log)) << client.LogText();
    EXPECT_EQ(e2e::CloseAndReadLog(client), c.log);
    EXPECT_EQ(client.CloseAndWait(), 0u);
  }
}

TEST(TcpLink, EndOfTheSessionEndsAnOpenLinkLikeAClose) {
  PlayerListener player;
  ClientProcess client;
  Connect(client);
  ASSERT_TRUE(player.Accept());
  DWORD_PTR mayEnd = 0;
  SendMessageTimeoutA(client.Window(), WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 5000, &mayEnd);
  EXPECT_EQ(mayEnd, TRUE);
  SendMessageTimeoutA(client.Window(), WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 5000, nullptr);
  // The link ended before the program would be torn down, the reader quietly.
  EXPECT_TRUE(PlayerSeesAnOrderlyEnd(player));
  EXPECT_TRUE(LogStays(client, kConnected + kDisconnected)) << client.LogText();
}

}  // namespace
