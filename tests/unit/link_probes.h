// The tests' look inside the TCP link, through each class's test seam: what
// the program itself never asks.
#pragma once

#include <cstdint>
#include <mutex>

#include "tcplink/link_state.h"
#include "tcplink/tcp_client.h"
#include "tcplink/tcp_link.h"

namespace tcplink {

struct TcpClientProbe {
  static LinkState State(const TcpClient& client) {
    std::lock_guard lock(client.mutex_);
    return client.state_;
  }
  // True while a ReadLn waits for data (not while it works on what came).
  static bool ReadWaiting(const TcpClient& client) {
    std::lock_guard lock(client.mutex_);
    return client.waitingReads_ > 0;
  }
  static std::uint16_t Port(const TcpClient& client) { return client.port_; }
};

struct TcpLinkProbe {
  // The client object, absent until the first connect and after TCPShutdown.
  static const TcpClient* Client(const TcpLink& link) { return link.TCPClient.get(); }
  // Returns once the current reader (if any) has ended.
  static void WaitForReader(TcpLink& link) { link.WaitForReader(); }
};

}  // namespace tcplink
