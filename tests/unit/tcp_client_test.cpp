/*
 * Runs a TcpClient against a player double on loopback and checks what both ends see. Most tests
 * call Open to connect and accept, then send or close at the peer while they call the client.
 * Three things are compared after a step: the LinkError text taken by FailureOf, the link state
 * read through TcpClientProbe, and the counts that the observer's callbacks raise. The states
 * differ in how the link ended: Idle before a connect and after Disconnect, Dropped after a failed
 * connect, a failed send to a closed peer or an end met while reading.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "callback_observer.h"
#include "link_probes.h"
#include "player_double/tcp_peer.h"
#include "tcplink/ipv4_host.h"
#include "tcplink/tcp_client.h"
#include "wine_check.h"

namespace {

using tcplink::LinkError;
using tcplink::LinkState;
using tcplink::TcpClient;
using tcplink::TcpClientProbe;

constexpr auto kDeadline = std::chrono::seconds(10);

// The failure text of `call`, or a note that it did not fail.
template <typename Call>
std::string FailureOf(Call&& call) {
  // Only a LinkError becomes text; another exception passes on to the caller.
  try {
    call();
  } catch (const LinkError& error) {
    return error.what();
  }
  return "(no failure)";
}

class TcpClientTest : public ::testing::Test {
 protected:
  TcpClientTest() {
    observer.onConnected = [this] { ++connectedEvents; };
    observer.onDisconnected = [this] { ++disconnectedEvents; };
    client.Configure("localhost", listener.Port(), &observer);
  }

  // Connect can return before Accept is called, because the system completes the connection in the
  // listen queue. One thread can therefore do both in this order.
  playerdouble::PeerConnection Open() {
    client.Connect();
    return listener.Accept();
  }

  playerdouble::Listener listener;
  // The client is given a pointer to the observer, so the observer is declared before it and
  // outlives it.
  testpeer::CallbackObserver observer;
  TcpClient client;
  std::atomic<int> connectedEvents{0};
  std::atomic<int> disconnectedEvents{0};
};

// The second round shows that the same client connects again after Disconnect. The refused second
// Connect leaves the link open and adds no event, so two rounds give two of each.
TEST_F(TcpClientTest, ConnectOpensTheLinkOnceAndRaisesOnConnected) {
  EXPECT_EQ(TcpClientProbe::State(client), LinkState::Idle);
  for (int attempt = 0; attempt < 2; ++attempt) {
    client.Connect();
    playerdouble::PeerConnection peer = listener.Accept();
    EXPECT_TRUE(client.Connected());
    EXPECT_EQ(FailureOf([&] { client.Connect(); }), "Already connected.");
    EXPECT_EQ(TcpClientProbe::State(client), LinkState::Open);
    client.Disconnect();
  }
  EXPECT_EQ(connectedEvents, 2);
  EXPECT_EQ(disconnectedEvents, 2);
}

TEST_F(TcpClientTest, HostIsLocalhostInAnyCaseOrADottedLiteral) {
  for (const char* host : {"localhost", "LocalHost", "127.0.0.1"}) {
    SCOPED_TRACE(host);
    client.Configure(host, listener.Port(), &observer);
    playerdouble::PeerConnection peer = Open();
    EXPECT_TRUE(client.Connected());
    client.Disconnect();
  }
  // Any other name fails with a number that has no text, and the link ends Dropped as after a
  // refused connect.
  client.Configure("player.example", listener.Port(), &observer);
  EXPECT_EQ(FailureOf([&] { client.Connect(); }), "Socket Error # 11001\r\n");
  EXPECT_EQ(TcpClientProbe::State(client), LinkState::Dropped);
}

TEST(Ipv4Address, OnlyLocalhostAndDottedLiterals) {
  EXPECT_EQ(tcplink::Ipv4Address("LOCALHOST"), 0x7F000001u);
  // The first part is the highest byte: 10, 0, 255, 1 become 0A, 00, FF, 01.
  EXPECT_EQ(tcplink::Ipv4Address("10.0.255.1"), 0x0A00FF01u);
  for (const char* host : {"", "localhost.", "1.2.3", "1.2.3.4.", "1.2.3.256", "1..2.3", "1.2.3.4x",
                           "1.2.3.1000", "-1.2.3.4", "player"}) {
    EXPECT_EQ(tcplink::Ipv4Address(host), std::nullopt) << host;
  }
}

TEST_F(TcpClientTest, RefusedConnectLeavesTheLinkDroppedWithoutEvents) {
  client.Configure("localhost", playerdouble::UnusedPort(), &observer);
  EXPECT_EQ(FailureOf([&] { client.Connect(); }), "Socket Error # 10061\r\nConnection refused.");
  EXPECT_EQ(TcpClientProbe::State(client), LinkState::Dropped);
  // A Dropped link answers with this text, an Idle one with "Not Connected".
  EXPECT_EQ(FailureOf([&] { client.WriteLn("x"); }), "Connection Closed Gracefully.");
  EXPECT_EQ(FailureOf([&] { client.ReadLn(); }), "Connection Closed Gracefully.");
  EXPECT_EQ(connectedEvents, 0);
  EXPECT_EQ(disconnectedEvents, 0);
}

TEST_F(TcpClientTest, ReceivedLinesPassByteForByte) {
  using namespace std::string_literals;
  playerdouble::PeerConnection peer = Open();
  // The first CR LF is split over two sends, and a lone CR or LF belongs to the line. The s suffix
  // keeps the zero byte, at which a plain literal would be cut off.
  for (const std::string& bytes :
       {"abc\r"s, "\ndef\r\n"s, "a\rb\nc\r\n\r\n"s, "x\r\ny\r\n"s, "\x80\xff\0z\r\n"s}) {
    ASSERT_TRUE(peer.Send(bytes));
  }
  for (const std::string& line : {"abc"s, "def"s, "a\rb\nc"s, ""s, "x"s, "y"s, "\x80\xff\0z"s}) {
    EXPECT_EQ(client.ReadLn(), line);
  }
}

TEST_F(TcpClientTest, LinesSpanningManyReceivesArriveWholeAndInOrder) {
  playerdouble::PeerConnection peer = Open();
  constexpr int kLines = 20000;
  // Text and length both depend on the number, so a lost, repeated or swapped line shows up as a
  // mismatch.
  auto lineText = [](int i) { return std::to_string(i) + std::string(i % 3001, 'a' + i % 26); };
  // The lines come to about 29 MB, more than the socket buffers can be relied on to hold, so
  // sending them from the reading thread could block for good.
  std::thread player([&] {
    std::string burst;
    for (int i = 0; i < kLines; ++i) {
      burst += lineText(i) + "\r\n";
      if (burst.size() > 100000 || i == kLines - 1) {
        peer.Send(burst);
        burst.clear();
      }
    }
    peer.Close();
  });
  int matching = 0;
  // Mismatches are counted, not asserted: an ASSERT would return while the thread is still
  // joinable, which ends the program.
  for (int i = 0; i < kLines; ++i) matching += client.ReadLn() == lineText(i);
  EXPECT_EQ(matching, kLines);
  EXPECT_EQ(FailureOf([&] { client.ReadLn(); }), "Connection Closed Gracefully.");
  player.join();
}

// The limit counts the text without its CR LF: 16384 bytes pass by default and 16385 fail. A
// failed read takes nothing, so "abcd" fails at limit 3 and is then read whole at limit 4.
TEST_F(TcpClientTest, OverLongLineFailsTheReadAndStaysBuffered) {
  playerdouble::PeerConnection peer = Open();
  ASSERT_TRUE(
      peer.Send(std::string(16384, 'a') + "\r\nabcd\r\n" + std::string(16385, 'b') + "\r\n"));
  EXPECT_EQ(client.ReadLn(), std::string(16384, 'a'));
  EXPECT_EQ(FailureOf([&] { client.ReadLn(100, 3); }), "Max line length exceeded.");
  EXPECT_EQ(client.ReadLn(100, 4), "abcd");
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(FailureOf([&] { client.ReadLn(); }), "Max line length exceeded.");
  }
  EXPECT_EQ(TcpClientProbe::State(client), LinkState::Open);
}

TEST_F(TcpClientTest, PlayersOrderlyCloseDropsTheLinkWithOneEvent) {
  playerdouble::PeerConnection peer = Open();
  ASSERT_TRUE(peer.Send("last\r\n"));
  peer.Close();
  // Lines received before the close are still handed out; only the read after them meets the end
  // and raises the event.
  EXPECT_EQ(client.ReadLn(), "last");
  EXPECT_EQ(FailureOf([&] { client.ReadLn(); }), "Connection Closed Gracefully.");
  EXPECT_EQ(disconnectedEvents, 1);
  EXPECT_EQ(TcpClientProbe::State(client), LinkState::Dropped);

  EXPECT_EQ(FailureOf([&] { client.ReadLn(); }), "Connection Closed Gracefully.");
  EXPECT_EQ(FailureOf([&] { client.WriteLn("x"); }), "Connection Closed Gracefully.");
  EXPECT_EQ(disconnectedEvents, 1);

  // Disconnect on a Dropped link raises its event as well, which brings the count to 2, and
  // returns the link to Idle.
  client.Disconnect();
  EXPECT_EQ(TcpClientProbe::State(client), LinkState::Idle);
  EXPECT_EQ(disconnectedEvents, 2);
}

// The unfinished "abc" is given up and this read returns an empty text instead of failing; the
// read after it fails. The link can then connect again without a Disconnect in between.
TEST_F(TcpClientTest, CloseAfterAnUnfinishedLineEndsTheReadWithAnEmptyText) {
  playerdouble::PeerConnection peer = Open();
  ASSERT_TRUE(peer.Send("abc"));
  peer.Close();
  EXPECT_EQ(client.ReadLn(), "");
  EXPECT_EQ(disconnectedEvents, 1);
  EXPECT_EQ(TcpClientProbe::State(client), LinkState::Dropped);
  EXPECT_EQ(FailureOf([&] { client.ReadLn(); }), "Connection Closed Gracefully.");

  // The next connection starts with an empty buffer.
  playerdouble::PeerConnection next = Open();
  // If "abc" were still buffered, this read would give "abcd".
  ASSERT_TRUE(next.Send("d\r\n"));
  EXPECT_EQ(client.ReadLn(), "d");
}

// Unlike an orderly close, a reset neither drops the link nor raises an event.
TEST_F(TcpClientTest, ResetFailsTheReadAndLeavesTheLinkOpen) {
  if (testpeer::RunningUnderWine()) GTEST_SKIP() << "a reset reads as an orderly close under Wine";
  playerdouble::PeerConnection peer = Open();
  peer.Reset();
  EXPECT_EQ(FailureOf([&] { client.ReadLn(); }),
            "Socket Error # 10054\r\nConnection reset by peer.");
  EXPECT_EQ(TcpClientProbe::State(client), LinkState::Open);
  EXPECT_EQ(disconnectedEvents, 0);
}

TEST_F(TcpClientTest, DisconnectWakesAReadWaitingOnAnotherThread) {
  playerdouble::PeerConnection peer = Open();
  // No wait slice: only the disconnect can end this read.
  auto read = std::async(std::launch::async, [&] { return FailureOf([&] { client.ReadLn(-1); }); });
  // Without this the disconnect could come before the read had begun to wait, and the wake-up
  // would go untested.
  ASSERT_TRUE(testpeer::WaitUntilAReadWaits(client));
  client.Disconnect();
  if (read.wait_for(kDeadline) != std::future_status::ready) {
    // The future's destructor waits for the read to finish, so leaving the test without this would
    // hang it.
    peer.Close();  // ends the read, so the test can end
    FAIL() << "the waiting read did not wake";
  }
  EXPECT_EQ(read.get(), "Not Connected");
  EXPECT_EQ(disconnectedEvents, 1);
  EXPECT_EQ(peer.ReceiveToEnd(), "") << "the player sees an orderly end";
}

// Nothing in the text is escaped or checked: "x\r\ny" reaches the player as two lines and an empty
// text as a bare CR LF.
TEST_F(TcpClientTest, WriteLnSendsTextAndCrLfUnchanged) {
  playerdouble::PeerConnection peer = Open();
  const std::string big(70000, 'z');
  for (const std::string& text : {std::string("5000 150"), std::string(), std::string(" a b "),
                                  std::string("x\r\ny"), std::string("\x80\xff", 2), big}) {
    client.WriteLn(text);
  }
  const std::string expected = "5000 150\r\n\r\n a b \r\nx\r\ny\r\n\x80\xff\r\n" + big + "\r\n";
  EXPECT_EQ(peer.Receive(expected.size()), expected);
}

TEST_F(TcpClientTest, WriteLnFailsWhenIdle) {
  EXPECT_EQ(FailureOf([&] { client.WriteLn("x"); }), "Not Connected");
  playerdouble::PeerConnection peer = Open();
  client.Disconnect();
  EXPECT_EQ(FailureOf([&] { client.WriteLn("x"); }), "Not Connected");
}

TEST_F(TcpClientTest, SendToAClosedPeerDropsTheLinkWithoutEvents) {
  playerdouble::PeerConnection peer = Open();
  peer.Close();
  // The first sends after the close may still be taken by the network stack.
  std::string failure = "(no failure)";
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  // Sends go on until the peer's closed end is noticed, or the deadline passes and the note of no
  // failure fails the check below.
  while (failure == "(no failure)" && std::chrono::steady_clock::now() < deadline) {
    failure = FailureOf([&] { client.WriteLn("x"); });
  }
  // Which number comes depends on how the system reports the closed connection, so each of the
  // three will do.
  EXPECT_TRUE(failure == tcplink::SocketErrorMessage(10053) ||
              failure == tcplink::SocketErrorMessage(10054) ||
              failure == tcplink::SocketErrorMessage(10058))
      << failure;
  EXPECT_EQ(TcpClientProbe::State(client), LinkState::Dropped);
  EXPECT_EQ(FailureOf([&] { client.WriteLn("x"); }), "Connection Closed Gracefully.");
  // A read that meets the end raises onDisconnected; a failed send does not.
  EXPECT_EQ(disconnectedEvents, 0);
}

// Disconnect ends our direction only: a shutdown of both makes Windows reset
// the connection, and the player could lose commands it had not read yet.
// Wine and POSIX end in order either way; the reset is Windows' part
// (docs/windows-checklist.md).
TEST_F(TcpClientTest, PlayerReadsEveryCommandSentBeforeDisconnectThenAnOrderlyEnd) {
  playerdouble::PeerConnection peer = Open();
  std::string sent;
  for (int i = 0; i < 50; ++i) {
    const std::string text = std::to_string(i) + std::string(2000, 'c');
    client.WriteLn(text);
    sent += text + "\r\n";
  }
  // The player has read none of the 100,190 bytes yet, so the disconnect must not discard what is
  // still on its way.
  client.Disconnect();
  EXPECT_EQ(peer.ReceiveToEnd(), sent);
}

// A player that stops reading fills the system's buffers; a line that cannot
// go out within the limit fails with 10060 instead of holding the caller,
// and the link stays open as after any send that fails so.
TEST_F(TcpClientTest, LineThePlayerDoesNotTakeFailsAfterTheSendLimit) {
  using Clock = std::chrono::steady_clock;
  playerdouble::PeerConnection peer = Open();
  const std::string chunk(65536, 'w');
  std::string failure = "(no failure)";
  Clock::duration failedAfter{};
  std::size_t linesTaken = 0;
  // The bound stops the loop after 256 MB if no send ever fails. The time kept is that of the last
  // call, the failed one.
  for (; failure == "(no failure)" && linesTaken < 4096; ++linesTaken) {
    const auto start = Clock::now();
    failure = FailureOf([&] { client.WriteLn(chunk); });
    failedAfter = Clock::now() - start;
  }
  // The loop also counted the line that failed.
  --linesTaken;
  EXPECT_EQ(failure, tcplink::SocketErrorMessage(10060));
  EXPECT_GE(failedAfter, std::chrono::milliseconds(tcplink::SendLimitMs));
  EXPECT_LT(failedAfter, std::chrono::milliseconds(tcplink::SendLimitMs + 2000));
  EXPECT_EQ(TcpClientProbe::State(client), LinkState::Open);

  // Every line taken before arrives whole, then part of the failed one.
  client.Disconnect();
  // With n lines taken, at least n times 65,538 bytes must arrive, and fewer than n + 1 times
  // that, since the failed line never went out whole. A receive without a result counts as empty.
  const std::string received = peer.ReceiveToEnd().value_or("");
  EXPECT_GE(received.size(), linesTaken * (chunk.size() + 2));
  EXPECT_LT(received.size(), (linesTaken + 1) * (chunk.size() + 2));
}

TEST_F(TcpClientTest, DestroyingTheClientClosesTheConnectionWithoutEvents) {
  auto own = std::make_unique<TcpClient>();
  own->Configure("localhost", listener.Port(), &observer);
  own->Connect();
  playerdouble::PeerConnection peer = listener.Accept();
  // Ending the object closes the connection in order, as Disconnect does, but without telling the
  // observer.
  own.reset();
  EXPECT_EQ(peer.ReceiveToEnd(), "");
  EXPECT_EQ(disconnectedEvents, 0);
}

}  // namespace
