#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "callback_observer.h"
#include "link_probes.h"
#include "player_double/tcp_peer.h"
#include "tcplink/log_handoff.h"
#include "tcplink/reader_thread.h"
#include "tcplink/tcp_client.h"

namespace {

using tcplink::LinkState;
using tcplink::TcpClientProbe;
using tcplink::TMyThread;
using Lines = std::vector<std::string>;

class ReaderThreadTest : public ::testing::Test, private tcplink::LinkFrontEnd {
 protected:
  ReaderThreadTest() {
    // As the main window does: the reader's "Disconnected" is posted too.
    observer.onDisconnected = [this] {
      if (std::this_thread::get_id() != testThread) handoff.PostLogLine("Disconnected");
    };
    client.Configure("localhost", listener.Port(), &observer);
    client.Connect();
    peer = listener.Accept();
  }

  // The lines posted so far, in order.
  Lines Posted() {
    handoff.AppendPostedLines();
    return posted;
  }

  const std::thread::id testThread = std::this_thread::get_id();
  playerdouble::Listener listener;
  testpeer::CallbackObserver observer;
  tcplink::TcpClient client;
  playerdouble::PeerConnection peer;
  Lines posted;  // the log: written on the test's thread only
  tcplink::LogHandoff handoff{*this};
  TMyThread reader{client, handoff};

 private:
  void AddLogLine(std::string_view text) override { posted.emplace_back(text); }
  bool WakeGuiThread() override { return true; }
};

TEST_F(ReaderThreadTest, PostsNonEmptyLinesInOrderThenEndsAfterThePlayersClose) {
  reader.Resume();
  ASSERT_TRUE(peer.Send("abc\r\n\r\na\r\nb\r\n"));
  ASSERT_TRUE(peer.Send("c\x80\r\n"));
  peer.Close();
  reader.WaitFor();
  EXPECT_EQ(Posted(),
            (Lines{"abc", "a", "b", "c\x80", "Disconnected", "Read Error", "Disconnected"}));
  EXPECT_EQ(TcpClientProbe::State(client), LinkState::Idle)
      << "the reader disconnects after a failed read";
  reader.WaitFor();
}

TEST_F(ReaderThreadTest, UnfinishedLineAtTheCloseIsDroppedSilently) {
  reader.Resume();
  ASSERT_TRUE(peer.Send("abc"));
  peer.Close();
  reader.WaitFor();
  EXPECT_EQ(Posted(), Lines{"Disconnected"});
  EXPECT_EQ(TcpClientProbe::State(client), LinkState::Dropped);
}

TEST_F(ReaderThreadTest, DisconnectElsewhereEndsTheReaderWithAReadError) {
  reader.Resume();
  ASSERT_TRUE(testpeer::WaitUntilAReadWaits(client));
  client.Disconnect();
  reader.WaitFor();
  // The first "Disconnected" is this thread's own; the GUI thread logs that
  // one at once, ahead of whatever the reader posts.
  EXPECT_EQ(Posted(), (Lines{"Read Error", "Disconnected"}));
}

TEST_F(ReaderThreadTest, StopRequestSilencesTheFailedRead) {
  reader.Resume();
  ASSERT_TRUE(testpeer::WaitUntilAReadWaits(client));
  reader.Terminate();
  EXPECT_TRUE(reader.Terminated());
  peer.Close();
  reader.WaitFor();
  // Only the link's own event; no "Read Error" and no second Disconnect.
  EXPECT_EQ(Posted(), Lines{"Disconnected"});
  EXPECT_EQ(TcpClientProbe::State(client), LinkState::Dropped);
}

TEST_F(ReaderThreadTest, ReaderStoppedBeforeItsStartNeverReads) {
  reader.Terminate();
  reader.WaitFor();
  reader.Resume();
  ASSERT_TRUE(peer.Send("abc\r\n"));
  reader.WaitFor();
  EXPECT_EQ(Posted(), Lines{});
  EXPECT_EQ(client.ReadLn(), "abc");
}

}  // namespace
