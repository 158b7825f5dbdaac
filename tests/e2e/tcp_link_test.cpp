// The TCP control link, with the test as the player.
#include <gtest/gtest.h>

#include "app/control_ids.h"
#include "support/client_process.h"
#include "support/player_listener.h"
#include "support/pump.h"

namespace {

using e2e::ClientProcess;
using e2e::PlayerListener;

bool LogBecomes(const ClientProcess& client, const std::string& expected) {
  return e2e::PumpUntil([&] { return client.LogText() == expected; });
}

TEST(TcpLink, ConnectLogsPlayerLinesAndDisconnectEndsInOrder) {
  PlayerListener player;
  ClientProcess client;
  client.ClickAndWait(app::ID_TCPCONNECTBUTTON);
  ASSERT_TRUE(player.Accept());
  EXPECT_EQ(client.LogText(), "Connected\r\n");
  player.Send("hello\r\n\r\nworld\r\n");
  EXPECT_TRUE(LogBecomes(client, "Connected\r\nhello\r\nworld\r\n")) << client.LogText();

  client.ClickAndWait(app::ID_TCPDISCONNECTBUTTON);
  std::string rest;
  EXPECT_TRUE(player.ReceiveUntilEnd(rest));
  EXPECT_EQ(rest, "");
  EXPECT_TRUE(LogBecomes(client,
                         "Connected\r\nhello\r\nworld\r\nDisconnected\r\nRead Error\r\n"
                         "Disconnected\r\n"))
      << client.LogText();
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

TEST(TcpLink, RefusedConnectLogsTheSocketErrorOnTwoLines) {
  ClientProcess client;
  client.ClickAndWait(app::ID_TCPCONNECTBUTTON);
  EXPECT_EQ(client.LogText(), "Socket Error # 10061\r\nConnection refused.\r\n");
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

}  // namespace
