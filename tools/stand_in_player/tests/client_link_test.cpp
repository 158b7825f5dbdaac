#include "stand_in_player/check/client_link.h"

#include "player/player_contract.h"
#include "stand_in_player/check/grading.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace stand_in::check {
namespace {

using namespace std::chrono_literals;

// The player's side on a port of the system's choice, with a client that the
// test plays.
struct Link {
  Link() {
    EXPECT_EQ(net::ConnectIpv4(client.Handle(), net::kLoopback, listener.Port()), 0);
    connection = listener.Accept(Clock::now() + 5s);
    EXPECT_TRUE(connection);
  }
  void Send(const std::string& bytes) const {
    EXPECT_EQ(net::Send(client.Handle(), bytes.data(), bytes.size()).error, 0);
  }

  ClientListener listener{0};
  net::Socket client{net::OpenTcpSocket()};
  std::unique_ptr<ClientConnection> connection;
};

TEST(ClientLink, AWaitForALineSaysHowItEnded) {
  enum class Then { Nothing, Close };
  struct Case {
    const char* name;
    std::string bytes;
    Then then;
    StepEnd end;
    std::size_t lines;  // taken by then
  };
  const Case cases[] = {
      {"a line", "5000 7\r\n", Then::Nothing, StepEnd::Came, 1},
      {"a CR alone, then a pause", "5000 7\r", Then::Nothing, StepEnd::Came, 1},
      {"bytes without a line end, then a pause", "5000 7", Then::Nothing, StepEnd::Unfinished, 0},
      {"nothing", "", Then::Nothing, StepEnd::NothingCame, 0},
      {"the client's close", "", Then::Close, StepEnd::NoConnection, 0},
      {"bytes without a line end, then the close", "5000 7", Then::Close, StepEnd::Came, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Link link;
    if (!c.bytes.empty()) link.Send(c.bytes);
    if (c.then == Then::Close) net::ShutdownSend(link.client.Handle());
    const auto deadline = Clock::now() + (c.end == StepEnd::NothingCame ? 200ms : 5s);
    EXPECT_EQ(link.connection->WaitForCommand(0, 100ms, deadline), c.end);
    if (c.then == Then::Close) {
      EXPECT_TRUE(link.connection->WaitForClientClose(deadline));
    }
    EXPECT_EQ(link.connection->CommandsFrom(0).size(), c.lines);
  }
}

TEST(ClientLink, TheBurstGoesToAClientThatReads) {
  Link link;
  std::atomic<std::uint64_t> received = 0;
  std::thread reader([&] {
    char buffer[65536];
    while (net::WaitReadable(link.client.Handle(), net::kNoSocket, 5000).readable) {
      const net::IoResult read = net::Receive(link.client.Handle(), buffer, sizeof buffer);
      if (read.count == 0) break;
      received += read.count;
    }
  });
  const Burst burst = link.connection->SendBurst();
  link.connection->CloseOurSide();
  reader.join();
  EXPECT_EQ(burst.stop, Burst::Stop::None);
  EXPECT_GT(burst.linesSent, kBurstMinBytes / kBurstLongLineBytes + kBurstShortLines - 1);
  EXPECT_TRUE(burst.totalMs >= static_cast<double>(kBurstFill.count()) ||
              burst.bytesSent >= kBurstMaxBytes)
      << burst.totalMs << " ms, " << burst.bytesSent << " bytes";
  EXPECT_EQ(received, burst.bytesSent);
}

TEST(ClientLink, TheBurstStopsAtALineThatWaitsPastItsLimit) {
  Link link;  // whose client reads nothing
  const Burst burst = link.connection->SendBurst();
  EXPECT_EQ(burst.stop, Burst::Stop::SendBlocked);
  EXPECT_LT(burst.linesSent, kBurstMinBytes / kBurstLongLineBytes);
  EXPECT_GE(burst.longestSendMs, player::kLineSendMs);
}

TEST(ClientLink, TheBurstStopsWhenTheClientCloses) {
  Link link;
  net::ShutdownSend(link.client.Handle());
  link.client.Close();
  ASSERT_TRUE(link.connection->WaitForClientClose(Clock::now() + 5s));
  EXPECT_EQ(link.connection->SendBurst().stop, Burst::Stop::ClientClosed);
}

// A client that ends its direction and reads on ends in order; one that
// closes its socket with the player's lines unread ends in a reset. Both
// builds run it and see the difference: natively the receive or a send
// fails with the reset; under Wine the receive reads the reset as the end of
// the stream, and the send of nothing after it fails with 10054 (a Wine
// process's close with bytes unread is the host's close, which resets).
TEST(ClientLink, TellsAnOrderlyEndFromAReset) {
  for (const bool unread : {false, true}) {
    SCOPED_TRACE(unread ? "closed with lines unread" : "ended in order");
    Link link;
    ASSERT_EQ(link.connection->SendLine("a line", 1s).error, 0);
    if (unread) {
      link.client.Close();
    } else {
      net::ShutdownSend(link.client.Handle());
    }
    EXPECT_TRUE(link.connection->WaitForClientCloseSending("more", Clock::now() + 5s));
    EXPECT_EQ(link.connection->ResetByClient(), unread);
  }
}

}  // namespace
}  // namespace stand_in::check
