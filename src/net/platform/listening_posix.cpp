/*
 * Opens and tunes the accepting end of TCP connections with POSIX calls. ListenOnLoopback makes
 * the socket that AcceptConnection takes connections from; the other functions read or set one
 * property of a given socket, and nothing is kept between calls. Where an error number is
 * returned, errno has gone through LastError, so callers see WinSock numbers here too.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "net/listening.h"
#include "net/platform/posix_calls.h"
#include "net/platform/socket_address.h"

namespace net {
namespace {

using posix::LastError;
using posix::Uninterrupted;

}  // namespace

Listening ListenOnLoopback(std::uint16_t port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (socket < 0) return {kNoSocket, LastError()};
  const int reuse = 1;
  // Set before bind, which is where it counts: the port can then be bound again while connections
  // of an earlier listener are still in TIME_WAIT.
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  const sockaddr_in local = Ipv4SocketAddress(kLoopback, port);
  if (bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
      listen(socket, SOMAXCONN) != 0) {
    // Read before close, which may overwrite errno.
    const int error = LastError();
    close(socket);
    return {kNoSocket, error};
  }
  return {socket, 0};
}

SocketHandle AcceptConnection(SocketHandle listener) {
  const int socket = Uninterrupted([&] { return accept(Native(listener), nullptr, nullptr); });
  return socket < 0 ? kNoSocket : socket;
}

std::uint16_t LocalPort(SocketHandle socket) {
  sockaddr_in local{};
  socklen_t length = sizeof local;
  if (getsockname(Native(socket), reinterpret_cast<sockaddr*>(&local), &length) != 0) return 0;
  return ntohs(local.sin_port);
}

std::uint16_t PeerPort(SocketHandle socket) {
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  if (getpeername(Native(socket), reinterpret_cast<sockaddr*>(&peer), &length) != 0) return 0;
  return ntohs(peer.sin_port);
}

std::uint32_t PeerAddress(SocketHandle socket) {
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  if (getpeername(Native(socket), reinterpret_cast<sockaddr*>(&peer), &length) != 0) return 0;
  return ntohl(peer.sin_addr.s_addr);
}

int SetSendTimeout(SocketHandle socket, int timeoutMs) {
  const int limit = std::max(timeoutMs, 0);
  // 1500 ms becomes 1 s and 500000 us. A negative timeout counts as 0, which sets no limit.
  const timeval time{limit / 1000, static_cast<suseconds_t>(limit % 1000) * 1000};
  return setsockopt(Native(socket), SOL_SOCKET, SO_SNDTIMEO, &time, sizeof time) == 0 ? 0
                                                                                      : LastError();
}

int SetSendBufferSize(SocketHandle socket, int bytes) {
  return setsockopt(Native(socket), SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&bytes),
                    sizeof bytes) == 0
             ? 0
             : LastError();
}

void ResetOnClose(SocketHandle socket) {
  // Lingering on, for 0 seconds: close then drops unsent bytes and sends a reset.
  const linger abortive{1, 0};
  setsockopt(Native(socket), SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
}

}  // namespace net
