// The program's one socket layer, over Winsock on Windows and POSIX sockets
// elsewhere: what the link needs to connect, wait, send and receive. The
// stand-in player and the tests use it too, with the listening side of
// listening.h. Every failure is reported as a WinSock error number, read
// right after the call that failed, so the rules and texts above it are the
// same on both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace net {

// A SOCKET or a file descriptor; INVALID_SOCKET and -1 both read as -1.
using SocketHandle = std::intptr_t;
inline constexpr SocketHandle kNoSocket = -1;

// 127.0.0.1, in host byte order.
inline constexpr std::uint32_t kLoopback = 0x7F000001;

struct IoResult {
  std::size_t count = 0;  // bytes moved
  int error = 0;          // WinSock error number, 0 when the call worked
};

// Starts Winsock once for the whole process (nothing to do elsewhere); every
// call below that makes a socket does it first. False when it cannot start.
bool StartSockets();

// An IPv4 stream socket, or kNoSocket when none can be made.
SocketHandle OpenTcpSocket();

// Binds to any local address and a port of the system's choice; returns the
// error number, 0 on success.
int BindAnyLocal(SocketHandle socket);

// Connects to `ipv4` (host byte order) and `port`, blocking until the
// connection is made or refused. Returns the error number, 0 on success.
// On Windows a connect to this machine's loopback first asks for no SYN
// retransmission: nothing on the way can lose a SYN there, and a port that
// nobody listens on is then refused at once instead of after about two
// seconds of retries. A system that does not know the option (before
// Windows 10 1703, Wine) refuses it, and the connect goes on as before.
int ConnectIpv4(SocketHandle socket, std::uint32_t ipv4, std::uint16_t port);

struct WaitResult {
  bool readable = false;  // data, an end of stream or an error to report
  bool woken = false;     // a wake was sent to the wake socket
  int error = 0;
};

// Waits until `socket` is readable or a wake arrives on `wake` (kNoSocket:
// no wake socket), at most `timeoutMs` (negative: no limit).
WaitResult WaitReadable(SocketHandle socket, SocketHandle wake, int timeoutMs);

// A socket whose only use is to end a wait on another thread: a shutdown of
// the socket that is waited on does not end the wait on every platform (under
// Wine it does not). kNoSocket when none can be made.
SocketHandle OpenWakeSocket();
void SendWake(SocketHandle wake);
// Takes every pending wake, so the next wait waits again.
void DrainWakes(SocketHandle wake);

// Waits until `socket` can take more bytes, at most `timeoutMs`.
bool WaitWritable(SocketHandle socket, int timeoutMs);
// A non-blocking socket's Send returns at once: with what fitted, or with
// error 10035 when nothing did.
void SetNonBlocking(SocketHandle socket, bool nonBlocking);

// A count of 0 without an error is the peer's orderly end of stream.
IoResult Receive(SocketHandle socket, char* data, std::size_t size);

IoResult Send(SocketHandle socket, const char* data, std::size_t size);

// Our direction only: the peer sees the end of stream and may still send.
void ShutdownSend(SocketHandle socket);

void CloseSocket(SocketHandle socket);

// Owns one socket and closes it at the end of its life.
class Socket {
 public:
  Socket() = default;
  explicit Socket(SocketHandle handle) : handle_(handle) {}
  ~Socket() { Close(); }
  Socket(Socket&& other) noexcept : handle_(std::exchange(other.handle_, kNoSocket)) {}
  Socket& operator=(Socket&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = std::exchange(other.handle_, kNoSocket);
    }
    return *this;
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  SocketHandle Handle() const { return handle_; }
  explicit operator bool() const { return handle_ != kNoSocket; }
  void Close() {
    if (handle_ != kNoSocket) CloseSocket(std::exchange(handle_, kNoSocket));
  }

 private:
  SocketHandle handle_ = kNoSocket;
};

}  // namespace net
