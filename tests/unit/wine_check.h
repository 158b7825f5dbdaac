// A stand-in for the player's side of a TCP connection, for tests on the
// loopback interface: a listener on an ephemeral port and the connections it
// accepts. Failures of the helper itself throw std::runtime_error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "net/socket.h"

namespace testpeer {

// True when the Windows build runs under Wine, where some socket behaviour
// differs from Windows and Linux.
bool RunningUnderWine();

class PeerConnection {
 public:
  explicit PeerConnection(net::Socket socket = {}) : socket_(std::move(socket)) {}

  // Sends all bytes; false once the connection no longer takes data.
  bool Send(std::string_view bytes);
  // Exactly `size` bytes, or fewer when the stream ends first.
  std::string Receive(std::size_t size);
  // Everything up to the client's orderly end of stream; throws on a reset
  // or when the end does not come within a generous deadline.
  std::string ReceiveToEnd();
  // Our orderly end of stream, as a player that closes the connection.
  void Close() { socket_.Close(); }
  // An abortive close: the client's next receive sees a reset.
  void Reset();

 private:
  net::Socket socket_;
};

class Listener {
 public:
  // On 127.0.0.1; port 0 lets the system pick one.
  explicit Listener(std::uint16_t port = 0);

  std::uint16_t Port() const { return port_; }
  // The next connection, waiting for it within a generous deadline.
  PeerConnection Accept();
  // True when a connection waits to be accepted within `timeoutMs`.
  bool ConnectionWaiting(int timeoutMs) const;
  void Close() { socket_.Close(); }

 private:
  net::Socket socket_;
  std::uint16_t port_ = 0;
};

// A port on 127.0.0.1 with nothing listening on it.
std::uint16_t UnusedPort();

}  // namespace testpeer
