// Hears a client's events through whatever the test sets.
#pragma once

#include <functional>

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

}  // namespace testpeer
