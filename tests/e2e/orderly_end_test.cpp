// How the program ends a connection, seen from the player's system: in
// order, after the command typed just before, whatever the player had sent
// that the program never read. A reset instead would make a Windows player's
// system throw away the commands it had received but not read yet.
//
// The player here is a native Linux peer (tests/native_peer): under Wine a
// Winsock peer reads a reset as an orderly end, so only a native peer in the
// network of the prefix's wineserver can tell. Every round begins with a
// burst of lines that the program reads at its own pace, far slower, so most
// of them are still unread when the connection ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "main_form_design.h"
#include "support/client_process.h"
#include "support/native_peer.h"
#include "support/pump.h"

namespace {

using e2e::ClientProcess;
using e2e::NativePeer;

const std::string kCommandArrivedThenOrderlyEnd = "end=orderly received=play\\r\\n";

// A button's click as its parent hears it, posted: it comes after what was
// posted before it, as a user's click after typing does.
void PostClick(const ClientProcess& client, int id) {
  HWND button = client.Control(id);
  PostMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

// Connects, waits until the player's burst is coming in, types the command
// "play" and Enter into the text box, has `end` end the connection, and
// returns the player's report of that end. The command goes as the
// characters that the keys make: posted keys would make them only when the
// program's loop translates them, after a click posted next.
std::string EndAfterACommand(NativePeer& player, const ClientProcess& client,
                             const std::function<void()>& end) {
  client.ClickAndWait(main_form::kTCPConnectButton.id);
  EXPECT_TRUE(e2e::PumpUntil([&] {
    return client.LogText().find("burst line 0 ") != std::string::npos;
  })) << client.LogText();
  HWND box = client.Control(main_form::kTCPCommand.id);
  for (const char typed : std::string("play\r")) PostMessageA(box, WM_CHAR, typed, 1);
  end();
  return player.NextReport();
}

TEST(OrderlyEnd, TcpDisconnectAfterACommand) {
  NativePeer player(1);
  ClientProcess client;
  EXPECT_EQ(EndAfterACommand(player, client,
                             [&] { PostClick(client, main_form::kTCPDisconnectButton.id); }),
            kCommandArrivedThenOrderlyEnd);
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

TEST(OrderlyEnd, WindowCloseAfterACommand) {
  NativePeer player(1);
  ClientProcess client;
  EXPECT_EQ(EndAfterACommand(player, client, [&] { EXPECT_EQ(client.CloseAndWait(), 0u); }),
            kCommandArrivedThenOrderlyEnd);
}

TEST(OrderlyEnd, ConnectWhileOpenAfterACommand) {
  NativePeer player(2);
  ClientProcess client;
  EXPECT_EQ(
      EndAfterACommand(player, client, [&] { PostClick(client, main_form::kTCPConnectButton.id); }),
      kCommandArrivedThenOrderlyEnd);
  // The second connection ends with the window, with nothing sent on it.
  ASSERT_TRUE(e2e::PumpUntil([&] {
    return client.LogText().rfind("burst line 0 ") != client.LogText().find("burst line 0 ");
  })) << "no burst on the second connection";
  EXPECT_EQ(client.CloseAndWait(), 0u);
  EXPECT_EQ(player.NextReport(), "end=orderly received=");
}

}  // namespace
