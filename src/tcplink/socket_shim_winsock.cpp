/*
 * Runs the link's socket calls over Winsock; bind, connect, wait, receive and send return the
 * number that WSAGetLastError gives right after a failure. A wait selects on the data socket and
 * the wake socket together, so a SendWake from another thread ends it. DrainWakes must then empty
 * the wake socket, or the next wait returns at once.
 */
#include <winsock2.h>

#include <algorithm>
#include <climits>

#include "tcplink/socket_address.h"
#include "tcplink/socket_shim.h"

namespace tcplink {
namespace {

SOCKET Native(SocketHandle socket) { return static_cast<SOCKET>(socket); }

void StartWinsockOnce() {
  // A static local is initialised once even when threads race here. The result goes unused because
  // after a failed startup the socket call fails too, and the opener returns kNoSocket.
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  (void)started;
}

timeval Timeval(int timeoutMs) {
  // The microseconds must stay below one million, hence the split: 2500 ms becomes 2 s and 500000
  // us.
  return timeval{static_cast<long>(timeoutMs / 1000), static_cast<long>(timeoutMs % 1000) * 1000};
}

int ChunkSize(std::size_t size) { return static_cast<int>(std::min<std::size_t>(size, INT_MAX)); }

}  // namespace

SocketHandle OpenTcpSocket() {
  StartWinsockOnce();
  const SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  return socket == INVALID_SOCKET ? kNoSocket : static_cast<SocketHandle>(socket);
}

int BindAnyLocal(SocketHandle socket) {
  const sockaddr_in local = Ipv4SocketAddress(INADDR_ANY, 0);
  return bind(Native(socket), reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0
             ? 0
             : WSAGetLastError();
}

int ConnectIpv4(SocketHandle socket, std::uint32_t ipv4, std::uint16_t port) {
  const sockaddr_in remote = Ipv4SocketAddress(ipv4, port);
  return connect(Native(socket), reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0
             ? 0
             : WSAGetLastError();
}

WaitResult WaitReadable(SocketHandle socket, SocketHandle wake, int timeoutMs) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(Native(socket), &readable);
  FD_SET(Native(wake), &readable);
  timeval limit = Timeval(timeoutMs);
  // A null limit waits without end. On a timeout select empties the set, so both flags come back
  // false with error 0.
  const int ready = select(0, &readable, nullptr, nullptr, timeoutMs < 0 ? nullptr : &limit);
  if (ready < 0) return {false, false, WSAGetLastError()};
  return {FD_ISSET(Native(socket), &readable) != 0, FD_ISSET(Native(wake), &readable) != 0, 0};
}

// A UDP socket connected to itself: a datagram sent to it makes it readable.
SocketHandle OpenWakeSocket() {
  StartWinsockOnce();
  const SOCKET wake = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (wake == INVALID_SOCKET) return kNoSocket;
  sockaddr_in self = Ipv4SocketAddress(INADDR_LOOPBACK, 0);
  int length = sizeof self;
  u_long nonBlocking = 1;
  // The order matters: bind with port 0 makes the system pick a port, getsockname writes it into
  // self, and connect then aims the socket at that port.
  if (bind(wake, reinterpret_cast<const sockaddr*>(&self), sizeof self) != 0 ||
      getsockname(wake, reinterpret_cast<sockaddr*>(&self), &length) != 0 ||
      connect(wake, reinterpret_cast<const sockaddr*>(&self), sizeof self) != 0 ||
      ioctlsocket(wake, FIONBIO, &nonBlocking) != 0) {
    closesocket(wake);
    return kNoSocket;
  }
  return static_cast<SocketHandle>(wake);
}

void SendWake(SocketHandle wake) {
  const char signal = 0;
  send(Native(wake), &signal, 1, 0);
}

void DrainWakes(SocketHandle wake) {
  char signals[64];
  // Ends when recv fails with would-block, so it relies on the non-blocking mode set in
  // OpenWakeSocket; a blocking socket would hang here once empty.
  while (recv(Native(wake), signals, sizeof signals, 0) > 0) {
  }
}

IoResult Receive(SocketHandle socket, char* data, std::size_t size) {
  const int count = recv(Native(socket), data, ChunkSize(size), 0);
  if (count < 0) return {0, WSAGetLastError()};
  return {static_cast<std::size_t>(count), 0};
}

IoResult Send(SocketHandle socket, const char* data, std::size_t size) {
  const int count = send(Native(socket), data, ChunkSize(size), 0);
  if (count < 0) return {0, WSAGetLastError()};
  return {static_cast<std::size_t>(count), 0};
}

void ShutdownBoth(SocketHandle socket) { shutdown(Native(socket), SD_BOTH); }

void CloseSocket(SocketHandle socket) { closesocket(Native(socket)); }

}  // namespace tcplink
