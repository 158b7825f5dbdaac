// The client beside the stand-in player, both as their users run them: the
// stand-in runs its script, the test clicks the client's buttons, and the
// client's log and the stand-in's event lines tell what happened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_form_design.h"
#include "stand_in_player/win32/tests/stand_in_process.h"
#include "support/client_process.h"
#include "support/log_watch.h"

namespace {

using e2e::ClientProcess;
using e2e::LogBecomes;
using stand_in_testing::StandInProcess;

// True when the output holds each part, in this order. Its lines end as the
// C library's text mode ends them (CR LF); the parts' with LF.
bool HoldsInOrder(std::string text, const std::vector<std::string>& parts) {
  std::erase(text, '\r');
  std::size_t at = 0;
  for (const std::string& part : parts) {
    at = text.find(part, at);
    if (at == std::string::npos) return false;
    at += part.size();
  }
  return true;
}

TEST(Smoke, ClientAndStandInPlayerTalkOnBothChannels) {
  StandInProcess player({"wait-register", "send 1000 3", "send 1300 1", "send 1400 7",
                         "send-text 1200 Hello from the stand-in", "send 1201", "wait-connect",
                         "tcp-say Now playing", "quit"});
  ASSERT_TRUE(player.WaitForOutput("waiting for a registration")) << player.OutputTail();
  ClientProcess client;

  client.ClickAndWait(main_form::kInitButton.id);
  const std::string notifications =
      "Play state changed: Playing\r\n"
      "Mode change: Entering Media mode\r\n"
      "DVD Title: 7\r\n"
      "OSD: Hello from the stand-in\r\n"
      "OSD Removed\r\n";
  EXPECT_TRUE(LogBecomes(client, notifications)) << client.LogText();

  ASSERT_TRUE(player.WaitForOutput("waiting for a TCP client")) << player.OutputTail();
  client.ClickAndWait(main_form::kTCPConnectButton.id);
  // The stand-in quits right after its line: the client sees the orderly end.
  EXPECT_TRUE(LogBecomes(client, notifications +
                                     "Connected\r\n"
                                     "Welcome to the Tesk Player stand-in. Say \"5000 N\" to seek "
                                     "to N, \"bye\" to hang up.\r\n"
                                     "Now playing\r\n"
                                     "Disconnected\r\nRead Error\r\nDisconnected\r\n"))
      << client.LogText();
  EXPECT_EQ(player.WaitForExit(10000), 0u) << player.OutputTail();

  EXPECT_TRUE(HoldsInOrder(
      player.Output(),
      {"tcp listening on 127.0.0.1:4769\n", "waiting for a registration\n", "register atom=0x",
       " lparam=200 caption=\"Tesk Player Communication Sample Application "
       "v2.00\" window=found\n",
       "send code=1000 arg=3 result=0\n", "send code=1300 arg=1 result=0\n",
       "send code=1400 arg=7 result=0\n", "send code=1200 atom=0x",
       " text=\"Hello from the stand-in\" result=0\n", "send code=1201 arg=0 result=0\n",
       "waiting for a TCP client\n", "tcp connected from port ", "tcp send \"Welcome to the",
       "tcp send \"Now playing\"\n", "quit\n", "tcp closed by the player\n", "player closed\n"}))
      << player.Output();
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

}  // namespace
