// A TcpLink whose GUI side runs on the test's thread, against a test peer.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "callback_observer.h"
#include "link_probes.h"
#include "player_double/tcp_peer.h"
#include "tcplink/tcp_link.h"

namespace testpeer {

class TcpLinkFixture : public ::testing::Test, public tcplink::LinkFrontEnd {
 protected:
  using Lines = std::vector<std::string>;

  TcpLinkFixture() : link(std::make_unique<tcplink::TcpLink>(handoff, listener.Port())) {}
  // The reader may still wake the GUI side until the link has ended: end it
  // before the fixture, its front end, starts to go.
  void TearDown() override { link.reset(); }

  // As the GUI's message loop does: append the posted lines whenever woken,
  // until `done` holds or a generous deadline passes.
  template <typename Done>
  bool PumpUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      std::unique_lock lock(wakeMutex);
      if (!woken.wait_until(lock, deadline, [this] { return wakePending; })) return false;
      wakePending = false;
      lock.unlock();
      handoff.AppendPostedLines();
    }
    return true;
  }

  // Waits for the reader's end as the GUI thread does before a new connect.
  void WaitForReaderEnd() {
    tcplink::TcpLinkProbe::WaitForReader(*link);
    handoff.AppendPostedLines();
  }

  // Returns once the reader waits in its read.
  void LetTheReaderReachItsRead() { ASSERT_TRUE(WaitUntilAReadWaits(*Client())); }

  // The client object, absent until the first connect and after TCPShutdown.
  const tcplink::TcpClient* Client() const { return tcplink::TcpLinkProbe::Client(*link); }

  playerdouble::Listener listener;
  Lines log;  // the GUI thread's log: touched on the test's thread only
  std::mutex wakeMutex;
  std::condition_variable woken;
  bool wakePending = false;
  tcplink::LogHandoff handoff{*this};
  std::unique_ptr<tcplink::TcpLink> link;

 private:
  void AddLogLine(std::string_view text) override { log.emplace_back(text); }
  bool WakeGuiThread() override {
    {
      std::lock_guard lock(wakeMutex);
      wakePending = true;
    }
    woken.notify_one();
    return true;
  }
};

}  // namespace testpeer
