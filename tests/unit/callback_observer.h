// Hears a client's events through whatever the test sets.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "link_probes.h"
#include "tcplink/tcp_client.h"

namespace testpeer {

class CallbackObserver : public tcplink::TcpClientObserver {
 public:
  std::function<void()> onConnected;
  std::function<void()> onDisconnected;

  void OnConnected() override {
    if (onConnected) onConnected();
  }
  void OnDisconnected() override {
    if (onDisconnected) onDisconnected();
  }
};

// Waits until a read waits for data on another thread; false when none did
// within a generous deadline.
inline bool WaitUntilAReadWaits(const tcplink::TcpClient& client) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!tcplink::TcpClientProbe::ReadWaiting(client)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testpeer
