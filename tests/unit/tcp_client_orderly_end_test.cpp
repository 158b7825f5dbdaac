// The client's end of a connection as the player's system sees it: in order,
// never a reset, whatever the player sent that the client did not read. A
// reset would make a Windows player's system throw away the commands it had
// received but not yet read. Linux shows the reset to a native peer; under
// Wine a Winsock peer reads it as an orderly end, so this runs natively only.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "net/listening.h"
#include "player_end.h"
#include "tcplink/tcp_client.h"

namespace {

using nativepeer::PlayerEnd;
using tcplink::TcpClient;

constexpr int kDeadlineMs = 10000;

struct EndCase {
  const char* name;
  // What happens between the player's burst and the client object's end.
  std::function<void(TcpClient&, PlayerEnd&)> end;
};

// The client sends a command and disconnects while lines it never read wait
// in its receive queue.
void CommandThenDisconnect(TcpClient& client, PlayerEnd& player) {
  client.WriteLn("play");
  client.Disconnect();
  EXPECT_EQ(player.ReceiveToEnd(kDeadlineMs), "play\r\n");
}

const EndCase kEnds[] = {
    {"DisconnectWithUnreadLines", CommandThenDisconnect},
    // Lines that the player sent before it saw the end reach the client after
    // it disconnected.
    {"LinesArriveAfterTheDisconnect",
     [](TcpClient& client, PlayerEnd& player) {
       CommandThenDisconnect(client, player);
       ASSERT_TRUE(player.Send(nativepeer::Burst(200)));
       ASSERT_TRUE(player.AllTaken(kDeadlineMs));
     }},
    // The client object ends while the link is open: the program's last word.
    {"ClientEndsWhileOpen", [](TcpClient&, PlayerEnd&) {}},
};

void PrintTo(const EndCase& end, std::ostream* out) { *out << end.name; }

class TcpClientOrderlyEnd : public testing::TestWithParam<EndCase> {};

TEST_P(TcpClientOrderlyEnd, PlayerSeesNoReset) {
  const net::Listening listening = net::ListenOnLoopback(0);
  ASSERT_NE(listening.socket, net::kNoSocket);
  const net::Socket listener(listening.socket);
  auto client = std::make_unique<TcpClient>();
  client->Configure("localhost", net::LocalPort(listener.Handle()), nullptr);
  client->Connect();
  PlayerEnd player(nativepeer::Accept(static_cast<int>(listener.Handle()), kDeadlineMs));
  // More than one receive of the client's takes: most of it stays unread.
  ASSERT_TRUE(player.Send(nativepeer::Burst(1000)));
  ASSERT_TRUE(player.AllTaken(kDeadlineMs));

  GetParam().end(*client, player);
  // The player stays silent: the client's end waits for it a bounded while.
  const auto start = std::chrono::steady_clock::now();
  client.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start,
            std::chrono::milliseconds(tcplink::FinalCloseWaitMs + 1000));
  EXPECT_FALSE(player.ResetWithin(300));
}

INSTANTIATE_TEST_SUITE_P(Ends, TcpClientOrderlyEnd, testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
