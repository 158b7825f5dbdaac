// Blocking TCP on 127.0.0.1, just enough for the bench: the player's side of
// the control link and the bare echo that the link's latency is compared with.
#pragma once

#include <winsock2.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace qxbench {

class WinsockSession {
 public:
  WinsockSession();
  ~WinsockSession();
  WinsockSession(const WinsockSession&) = delete;
  WinsockSession& operator=(const WinsockSession&) = delete;
};

class Socket {
 public:
  Socket() = default;
  explicit Socket(SOCKET socket) : socket_(socket) {}
  ~Socket();
  Socket(Socket&& other) noexcept;
  Socket& operator=(Socket&& other) noexcept;

  bool Valid() const { return socket_ != INVALID_SOCKET; }
  SOCKET Get() const { return socket_; }

 private:
  SOCKET socket_ = INVALID_SOCKET;
};

// A listening socket on 127.0.0.1:`port`; throws when the port is taken.
Socket Listen(std::uint16_t port);
// The next connection, or an invalid socket after `timeoutMs`.
Socket Accept(const Socket& listener, int timeoutMs);
Socket Connect(std::uint16_t port);
bool SendAll(const Socket& socket, std::string_view bytes);
// Reads up to and including the next LF; false when the link ends first.
bool ReceiveLine(const Socket& socket, std::string& line);

}  // namespace qxbench
