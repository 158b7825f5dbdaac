/*
 * Opens and tunes the accepting end of TCP connections with Winsock. ListenOnLoopback starts
 * Winsock itself; the other functions take a socket that exists already and rely on that start.
 * Handles are cast between SOCKET and SocketHandle at the edges, and the error numbers returned
 * are those of WSAGetLastError, unchanged.
 */
#include <winsock2.h>

#include <algorithm>

#include "net/listening.h"
#include "net/platform/socket_address.h"

namespace net {

Listening ListenOnLoopback(std::uint16_t port) {
  // Winsock refuses socket calls before it is started. The result is not looked at: after a failed
  // start the socket call below fails and reports it.
  StartSockets();
  const SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (socket == INVALID_SOCKET) return {kNoSocket, WSAGetLastError()};
  // Windows lets a second listener share a port unless told otherwise.
  const BOOL exclusive = TRUE;
  setsockopt(socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive),
             sizeof exclusive);
  const sockaddr_in local = Ipv4SocketAddress(kLoopback, port);
  if (bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
      listen(socket, SOMAXCONN) != 0) {
    // Read before closesocket, which may replace the thread's last error.
    const int error = WSAGetLastError();
    closesocket(socket);
    return {kNoSocket, error};
  }
  return {static_cast<SocketHandle>(socket), 0};
}

SocketHandle AcceptConnection(SocketHandle listener) {
  const SOCKET socket = accept(Native(listener), nullptr, nullptr);
  return socket == INVALID_SOCKET ? kNoSocket : static_cast<SocketHandle>(socket);
}

std::uint16_t LocalPort(SocketHandle socket) {
  sockaddr_in local{};
  int length = sizeof local;
  if (getsockname(Native(socket), reinterpret_cast<sockaddr*>(&local), &length) != 0) return 0;
  return ntohs(local.sin_port);
}

std::uint16_t PeerPort(SocketHandle socket) {
  sockaddr_in peer{};
  int length = sizeof peer;
  if (getpeername(Native(socket), reinterpret_cast<sockaddr*>(&peer), &length) != 0) return 0;
  return ntohs(peer.sin_port);
}

std::uint32_t PeerAddress(SocketHandle socket) {
  sockaddr_in peer{};
  int length = sizeof peer;
  if (getpeername(Native(socket), reinterpret_cast<sockaddr*>(&peer), &length) != 0) return 0;
  return ntohl(peer.sin_addr.s_addr);
}

int SetSendTimeout(SocketHandle socket, int timeoutMs) {
  // Winsock takes this limit as a DWORD of milliseconds, not as a timeval. Without the clamp -1
  // would become 4294967295; with it a negative timeout means no limit, as 0 does.
  const DWORD limit = static_cast<DWORD>(std::max(timeoutMs, 0));
  return setsockopt(Native(socket), SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&limit),
                    sizeof limit) == 0
             ? 0
             : WSAGetLastError();
}

int SetSendBufferSize(SocketHandle socket, int bytes) {
  return setsockopt(Native(socket), SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&bytes),
                    sizeof bytes) == 0
             ? 0
             : WSAGetLastError();
}

void ResetOnClose(SocketHandle socket) {
  // Lingering on, for 0 seconds: closesocket then drops unsent bytes and resets the connection.
  const linger abortive{1, 0};
  setsockopt(Native(socket), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abortive),
             sizeof abortive);
}

}  // namespace net
