/*
 * Carries the socket layer on POSIX calls: opening, connecting, waiting, moving bytes and closing.
 * WaitReadable can watch a second socket from OpenWakeSocket, so that SendWake ends the wait
 * early; that socket stays readable until DrainWakes empties it. The calls that may block on a
 * connection go through Uninterrupted, except connect, which cannot simply be repeated. Reported
 * errors are WinSock numbers.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>

#include "net/platform/posix_calls.h"
#include "net/platform/socket_address.h"
#include "net/socket.h"

namespace net {
namespace {

using posix::LastError;
using posix::Uninterrupted;
using posix::WinSockError;

int MakeNonBlocking(int socket) {
  const int flags = fcntl(socket, F_GETFL);
  return flags >= 0 && fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0 ? 0 : LastError();
}

// Must directly follow the call that gave `count`, as a negative one is explained by errno. A
// count of 0 is no error: from a receive into a non-empty buffer it means that the peer has ended
// its side.
IoResult Transferred(ssize_t count) {
  if (count < 0) return {0, LastError()};
  return {static_cast<std::size_t>(count), 0};
}

// An interrupted connect goes on in the background; it has ended when the
// socket turns writable, and SO_ERROR then tells how.
int FinishInterruptedConnect(int socket) {
  pollfd entry{socket, POLLOUT, 0};
  if (Uninterrupted([&] { return poll(&entry, 1, -1); }) < 0) return LastError();
  int error = 0;
  socklen_t length = sizeof error;
  // SO_ERROR hands over the connect's result as a plain errno value in `error`, not in errno,
  // hence WinSockError below instead of LastError.
  if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return LastError();
  return error == 0 ? 0 : WinSockError(error);
}

}  // namespace

bool StartSockets() { return true; }

SocketHandle OpenTcpSocket() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  return socket < 0 ? kNoSocket : socket;
}

int BindAnyLocal(SocketHandle socket) {
  const sockaddr_in local = Ipv4SocketAddress(INADDR_ANY, 0);
  return bind(Native(socket), reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0
             ? 0
             : LastError();
}

int ConnectIpv4(SocketHandle socket, std::uint32_t ipv4, std::uint16_t port) {
  const sockaddr_in remote = Ipv4SocketAddress(ipv4, port);
  if (connect(Native(socket), reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0) {
    return 0;
  }
  // Calling connect again after EINTR would fail with EALREADY or EISCONN, so the attempt under
  // way is waited for instead.
  return errno == EINTR ? FinishInterruptedConnect(Native(socket)) : LastError();
}

WaitResult WaitReadable(SocketHandle socket, SocketHandle wake, int timeoutMs) {
  pollfd entries[] = {{Native(socket), POLLIN, 0}, {Native(wake), POLLIN, 0}};
  // Without a wake socket only the first entry is polled, and the second keeps its revents of 0.
  const nfds_t count = wake == kNoSocket ? 1 : 2;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // After an interruption the wait goes on for the time that is left of it.
  const int ready = Uninterrupted([&] {
    if (timeoutMs < 0) return poll(entries, count, -1);
    // Rounded up, so that 0.4 ms left waits 1 ms instead of ending early with 0. Past the deadline
    // the count is negative, which poll would take as no limit, hence the clamp to 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return poll(entries, count, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
  });
  if (ready < 0) return {false, false, LastError()};
  // Any event counts, also POLLHUP and POLLERR, which poll reports unasked: the next Receive then
  // tells what happened. After a timeout both flags are false and the error is 0.
  return {entries[0].revents != 0, wake != kNoSocket && entries[1].revents != 0, 0};
}

bool WaitWritable(SocketHandle socket, int timeoutMs) {
  pollfd entry{Native(socket), POLLOUT, 0};
  return Uninterrupted([&] { return poll(&entry, 1, timeoutMs); }) == 1;
}

void SetNonBlocking(SocketHandle socket, bool nonBlocking) {
  const int flags = fcntl(Native(socket), F_GETFL);
  if (flags >= 0)
    fcntl(Native(socket), F_SETFL, nonBlocking ? flags | O_NONBLOCK : flags & ~O_NONBLOCK);
}

// A UDP socket connected to itself: a datagram sent to it makes it readable.
SocketHandle OpenWakeSocket() {
  const int wake = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (wake < 0) return kNoSocket;
  sockaddr_in self = Ipv4SocketAddress(INADDR_LOOPBACK, 0);
  socklen_t length = sizeof self;
  // The order matters: bind to port 0 makes the system pick a port, getsockname reads it into
  // `self`, and connect then aims the socket at it. Non-blocking mode is what lets the loop in
  // DrainWakes end.
  if (bind(wake, reinterpret_cast<const sockaddr*>(&self), sizeof self) != 0 ||
      getsockname(wake, reinterpret_cast<sockaddr*>(&self), &length) != 0 ||
      connect(wake, reinterpret_cast<const sockaddr*>(&self), sizeof self) != 0 ||
      MakeNonBlocking(wake) != 0) {
    close(wake);
    return kNoSocket;
  }
  return wake;
}

void SendWake(SocketHandle wake) {
  // The value means nothing, but the datagram must not be empty: DrainWakes would take a length of
  // 0 for the end.
  const char signal = 0;
  send(Native(wake), &signal, 1, MSG_NOSIGNAL);
}

void DrainWakes(SocketHandle wake) {
  char signals[64];
  // Each recv takes one datagram, so several wakes sent before this are consumed together. The
  // loop ends when recv fails because none is left.
  while (recv(Native(wake), signals, sizeof signals, 0) > 0) {
  }
}

IoResult Receive(SocketHandle socket, char* data, std::size_t size) {
  return Transferred(Uninterrupted([&] { return recv(Native(socket), data, size, 0); }));
}

// MSG_NOSIGNAL: a send to a closed peer must fail with an error, not end the
// program with SIGPIPE.
IoResult Send(SocketHandle socket, const char* data, std::size_t size) {
  return Transferred(Uninterrupted([&] { return send(Native(socket), data, size, MSG_NOSIGNAL); }));
}

void ShutdownSend(SocketHandle socket) { shutdown(Native(socket), SHUT_WR); }

// Not repeated after EINTR: Linux has freed the descriptor by then, and a second close could hit
// one that another thread has just opened.
void CloseSocket(SocketHandle socket) { close(Native(socket)); }

}  // namespace net
