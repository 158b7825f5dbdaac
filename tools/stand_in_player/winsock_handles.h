// Owners for Winsock itself and for sockets, so that every path releases them.
#pragma once

#include <winsock2.h>

#include <utility>

namespace stand_in {

// Pairs a successful WSAStartup with WSACleanup, and a held socket with closesocket; a session
// must outlive the sockets used under it.
class WinsockSession {
 public:
  WinsockSession() : ok_(WSAStartup(MAKEWORD(2, 2), &data_) == 0) {}
  ~WinsockSession() {
    // A failed WSAStartup must not be matched by a WSACleanup.
    if (ok_) {
      WSACleanup();
    }
  }
  WinsockSession(const WinsockSession&) = delete;
  WinsockSession& operator=(const WinsockSession&) = delete;

  bool ok() const { return ok_; }

 private:
  // Declared before ok_, so it is zeroed before WSAStartup fills it.
  WSADATA data_{};
  bool ok_;
};

class UniqueSocket {
 public:
  UniqueSocket() = default;
  explicit UniqueSocket(SOCKET socket) : socket_(socket) {}
  UniqueSocket(UniqueSocket&& other) noexcept
      : socket_(std::exchange(other.socket_, INVALID_SOCKET)) {}
  UniqueSocket& operator=(UniqueSocket&& other) noexcept {
    // The exchange runs before reset, so moving an object onto itself finds nothing to close and
    // puts the same socket back.
    reset(std::exchange(other.socket_, INVALID_SOCKET));
    return *this;
  }
  UniqueSocket(const UniqueSocket&) = delete;
  UniqueSocket& operator=(const UniqueSocket&) = delete;
  ~UniqueSocket() { reset(); }

  SOCKET get() const { return socket_; }
  explicit operator bool() const { return socket_ != INVALID_SOCKET; }
  void reset(SOCKET socket = INVALID_SOCKET) {
    if (socket_ != INVALID_SOCKET) {
      closesocket(socket_);
    }
    socket_ = socket;
  }

 private:
  SOCKET socket_ = INVALID_SOCKET;
};

}  // namespace stand_in
