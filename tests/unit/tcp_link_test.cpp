/*
 * Drives a TcpLink against a test peer and compares the whole log, order included. What Connect,
 * Disconnect and TCPShutdown log themselves is there as soon as they return. Lines from the reader
 * thread are only posted, and reach the log when the test's thread appends them, through
 * PumpUntil, WaitForReaderEnd or a Connect that replaces a reader. Tests must therefore wait for
 * the reader before they expect its lines.
 */
#include <gtest/gtest.h>

#include "player_double/tcp_peer.h"
#include "tcp_link_fixture.h"
#include "tcplink/seek_command.h"
#include "wine_check.h"

namespace {

using tcplink::LinkState;
using tcplink::TcpClientProbe;

class TcpLinkTest : public testpeer::TcpLinkFixture {
 protected:
  // Accepting after Connect has returned works on one thread because the listening socket queues
  // the finished connection.
  playerdouble::PeerConnection Connect() {
    link->Connect();
    return listener.Accept();
  }

  // Gives the LinkError's text, or a marker that matches no expected message, so a Send that
  // succeeds fails the comparison.
  std::string FailureOfWrite(std::string_view text) {
    try {
      link->Send(text);
    } catch (const tcplink::LinkError& error) {
      return error.what();
    }
    return "(no failure)";
  }
};

TEST_F(TcpLinkTest, BeforeTheFirstConnectNothingHappens) {
  link->Disconnect();
  EXPECT_EQ(FailureOfWrite("x"), "Not Connected");
  link->TCPShutdown();
  EXPECT_EQ(log, Lines{});
  EXPECT_EQ(Client(), nullptr);
}

TEST_F(TcpLinkTest, ConnectLogsConnectedAndStartsAReader) {
  playerdouble::PeerConnection peer = Connect();
  EXPECT_EQ(log, Lines{"Connected"});
  EXPECT_TRUE(Client()->Connected());

  link->Send(tcplink::SeekCommand(150));
  EXPECT_EQ(peer.Receive(10), "5000 150\r\n");

  ASSERT_TRUE(peer.Send("abc\r\n\r\nx\r\n"));
  // Three entries, not four: the empty line between "abc" and "x" is not logged.
  EXPECT_TRUE(PumpUntil([&] { return log.size() == 3; }));
  EXPECT_EQ(log, (Lines{"Connected", "abc", "x"}));
}

TEST_F(TcpLinkTest, PlayersCloseIsLoggedByTheReaderAfterItsLines) {
  playerdouble::PeerConnection peer = Connect();
  ASSERT_TRUE(peer.Send("abc\r\n"));
  peer.Close();
  WaitForReaderEnd();
  EXPECT_EQ(log, (Lines{"Connected", "abc", "Disconnected", "Read Error", "Disconnected"}));
  // Idle or Dropped decides what a later Send reports: "Not Connected" here, "Connection Closed
  // Gracefully." in the next test.
  EXPECT_EQ(TcpClientProbe::State(*Client()), LinkState::Idle);
  EXPECT_EQ(FailureOfWrite("x"), "Not Connected");

  // The reader closed the link: neither the user nor the window's close has
  // anything left to end.
  link->Disconnect();
  link->TCPShutdown();
  EXPECT_EQ(log.size(), 5u);
}

// The same close with "abc" still lacking its CR LF: the part line is not logged, and one
// "Disconnected" without "Read Error" is all the reader leaves.
TEST_F(TcpLinkTest, PlayersCloseAfterAnUnfinishedLineLeavesTheLinkDropped) {
  playerdouble::PeerConnection peer = Connect();
  ASSERT_TRUE(peer.Send("abc"));
  peer.Close();
  WaitForReaderEnd();
  EXPECT_EQ(log, (Lines{"Connected", "Disconnected"}));
  EXPECT_EQ(TcpClientProbe::State(*Client()), LinkState::Dropped);
  EXPECT_EQ(FailureOfWrite("x"), "Connection Closed Gracefully.");

  link->Disconnect();
  EXPECT_EQ(log.size(), 2u) << "a disconnect of a dropped link does nothing";
  playerdouble::PeerConnection next = Connect();
  EXPECT_EQ(log, (Lines{"Connected", "Disconnected", "Connected"}));

  link->TCPShutdown();
  EXPECT_EQ(log.back(), "Disconnected");
}

TEST_F(TcpLinkTest, ResetIsAReadError) {
  if (testpeer::RunningUnderWine()) GTEST_SKIP() << "a reset reads as an orderly close under Wine";
  playerdouble::PeerConnection peer = Connect();
  peer.Reset();
  WaitForReaderEnd();
  // Unlike an orderly close, a reset logs no "Disconnected" ahead of "Read Error".
  EXPECT_EQ(log, (Lines{"Connected", "Read Error", "Disconnected"}));
}

TEST_F(TcpLinkTest, OverLongLineIsAReadError) {
  playerdouble::PeerConnection peer = Connect();
  // The two lines sit on either side of the limit: 16384 bytes is logged, 16385 ends the
  // connection.
  ASSERT_TRUE(peer.Send(std::string(16384, 'a') + "\r\n" + std::string(16385, 'b') + "\r\n"));
  WaitForReaderEnd();
  EXPECT_EQ(log, (Lines{"Connected", std::string(16384, 'a'), "Read Error", "Disconnected"}));
  EXPECT_EQ(peer.ReceiveToEnd(), "") << "the player sees an orderly end";
}

TEST_F(TcpLinkTest, DisconnectWhileTheReaderWaitsIsLoggedThenTheReadersLines) {
  playerdouble::PeerConnection peer = Connect();
  // Without this wait Disconnect could come before the read, and the test would not show that it
  // wakes a waiting reader.
  LetTheReaderReachItsRead();
  link->Disconnect();
  EXPECT_EQ(log, (Lines{"Connected", "Disconnected"}));
  link->Disconnect();
  EXPECT_EQ(log.size(), 2u) << "a second click finds the link closed";

  WaitForReaderEnd();
  EXPECT_EQ(log, (Lines{"Connected", "Disconnected", "Read Error", "Disconnected"}));
  EXPECT_EQ(peer.ReceiveToEnd(), "") << "the player sees an orderly end";
}

TEST_F(TcpLinkTest, ConnectOnAnOpenLinkReplacesTheReader) {
  playerdouble::PeerConnection first = Connect();
  const tcplink::TcpClient* client = Client();
  LetTheReaderReachItsRead();
  playerdouble::PeerConnection second = Connect();
  // The old reader's two lines stand before the second "Connected", so the replaced reader has
  // ended and been logged before the new connection opens.
  EXPECT_EQ(log, (Lines{"Connected", "Disconnected", "Read Error", "Disconnected", "Connected"}));
  EXPECT_EQ(Client(), client) << "one client object for the whole run";
  EXPECT_EQ(first.ReceiveToEnd(), "");
  // Nothing happens here when the link is right: one connect, one connection.
  EXPECT_FALSE(listener.ConnectionWaiting(300));

  // Two readers on the link would split or double these.
  ASSERT_TRUE(second.Send("new 1\r\nnew 2\r\n"));
  ASSERT_TRUE(second.Send("new 3\r\n"));
  // Five entries from the two connects plus the three new lines.
  EXPECT_TRUE(PumpUntil([&] { return log.size() == 8; }));
  link->TCPShutdown();
  EXPECT_EQ(log, (Lines{"Connected", "Disconnected", "Read Error", "Disconnected", "Connected",
                        "new 1", "new 2", "new 3", "Disconnected"}));
}

TEST_F(TcpLinkTest, ShutdownWhileOpenLogsDisconnectedOnlyAndReleasesTheClient) {
  playerdouble::PeerConnection peer = Connect();
  LetTheReaderReachItsRead();
  link->TCPShutdown();
  // The reader's own "Read Error" and "Disconnected" are absent, unlike after Disconnect.
  EXPECT_EQ(log, (Lines{"Connected", "Disconnected"}));
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(peer.ReceiveToEnd(), "");

  link->TCPShutdown();
  link.reset();
  EXPECT_EQ(log.size(), 2u);
}

class TcpLinkRefusedTest : public testpeer::TcpLinkFixture {
 protected:
  // The base fixture has already given the link this port, so closing the listener leaves the link
  // aiming at a port where nobody listens.
  TcpLinkRefusedTest() { listener.Close(); }
};

TEST_F(TcpLinkRefusedTest, RefusedConnectIsLoggedAndTheNextClickRetries) {
  link->Connect();
  EXPECT_EQ(log, Lines{"Socket Error # 10061\r\nConnection refused."});
  EXPECT_EQ(TcpClientProbe::State(*Client()), LinkState::Dropped);
  EXPECT_EQ(TcpClientProbe::Port(*Client()), listener.Port());

  // Listens on the very port that refused, so the same link can succeed without being rebuilt.
  playerdouble::Listener player(listener.Port());
  link->Connect();
  playerdouble::PeerConnection peer = player.Accept();
  EXPECT_EQ(log, (Lines{"Socket Error # 10061\r\nConnection refused.", "Connected"}));
}

TEST_F(TcpLinkRefusedTest, DisconnectAndShutdownAfterARefusalLogNothing) {
  link->Connect();
  link->Disconnect();
  link->TCPShutdown();
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(Client(), nullptr);
}

}  // namespace
