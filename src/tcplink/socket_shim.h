// The few socket calls the link makes, over Winsock on Windows and POSIX
// sockets elsewhere. Every failure is reported as a WinSock error number, read
// right after the call that failed, so the link's rules and texts are the same
// on both.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tcplink {

// A SOCKET or a file descriptor; INVALID_SOCKET and -1 both read as -1.
using SocketHandle = std::intptr_t;
inline constexpr SocketHandle kNoSocket = -1;

struct IoResult {
  std::size_t count = 0;  // bytes moved
  int error = 0;          // WinSock error number, 0 when the call worked
};

// An IPv4 stream socket, or kNoSocket when none can be made.
SocketHandle OpenTcpSocket();

// Binds to any local address and a port of the system's choice; returns the
// error number, 0 on success.
int BindAnyLocal(SocketHandle socket);

// Connects to `ipv4` (host byte order) and `port`, blocking until the
// connection is made or refused. Returns the error number, 0 on success.
int ConnectIpv4(SocketHandle socket, std::uint32_t ipv4, std::uint16_t port);

struct WaitResult {
  bool readable = false;  // data, an end of stream or an error to report
  bool woken = false;     // a wake was sent to the wake socket
  int error = 0;
};

// Waits until `socket` is readable or a wake arrives on `wake`, at most
// `timeoutMs` (negative: no limit).
WaitResult WaitReadable(SocketHandle socket, SocketHandle wake, int timeoutMs);

// A socket whose only use is to end a wait on another thread: a shutdown of
// the socket that is waited on does not end the wait on every platform (under
// Wine it does not). kNoSocket when none can be made.
SocketHandle OpenWakeSocket();
void SendWake(SocketHandle wake);
// Takes every pending wake, so the next wait waits again.
void DrainWakes(SocketHandle wake);

// A count of 0 without an error is the peer's orderly end of stream.
IoResult Receive(SocketHandle socket, char* data, std::size_t size);

IoResult Send(SocketHandle socket, const char* data, std::size_t size);

// Both directions: the peer sees an orderly end of stream.
void ShutdownBoth(SocketHandle socket);

void CloseSocket(SocketHandle socket);

// Owns one socket and closes it when the last user lets go of it.
class Socket {
 public:
  explicit Socket(SocketHandle handle) : handle_(handle) {}
  ~Socket() { CloseSocket(handle_); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  SocketHandle Handle() const { return handle_; }

 private:
  SocketHandle handle_;
};

}  // namespace tcplink
