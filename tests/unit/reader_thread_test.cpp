#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "callback_observer.h"
#include "link_probes.h"
#include "player_double/tcp_peer.h"
#include "tcplink/reader_thread.h"
#include "tcplink/tcp_client.h"

namespace {

using tcplink::LinkState;
using tcplink::TcpClientProbe;
using tcplink::TMyThread;
using Lines = std::vector<std::string>;

class ReaderThreadTest : public ::testing::Test {
 protected:
  ReaderThreadTest() {
    // As the main window does: the reader's "Disconnected" is posted too.
    observer.onDisconnected = [this] {
      if (std::this_thread::get_id() != testThread) Post("Disconnected");
    };
    client.Configure("localhost", listener.Port(), &observer);
    client.Connect();
    peer = listener.Accept();
  }

  void Post(std::string line) {
    std::lock_guard lock(mutex);
    posted.push_back(std::move(line));
  }

  Lines Posted() {
    std::lock_guard lock(mutex);
    return posted;
  }

  const std::thread::id testThread = std::this_thread::get_id();
  playerdouble::Listener listener;
  testpeer::CallbackObserver observer;
  tcplink::TcpClient client;
  playerdouble::PeerConnection peer;
  std::mutex mutex;
  Lines posted;
  TMyThread reader{client, [this](std::string line) { Post(std::move(line)); }};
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
