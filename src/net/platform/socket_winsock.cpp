/*
 * Carries the socket layer on Winsock: opening, connecting, waiting, moving bytes and closing. The
 * functions that create a socket call StartSockets first, and the others rely on having been given
 * such a socket. WaitReadable can watch a second socket from OpenWakeSocket, so that SendWake ends
 * the wait early; that socket stays readable until DrainWakes empties it. Errors are passed on as
 * WSAGetLastError gives them.
 */
#include <winsock2.h>
#include <mstcpip.h>

#include <algorithm>
#include <climits>

#include "net/platform/socket_address.h"
#include "net/socket.h"

namespace net {
namespace {

// Splits milliseconds into seconds and microseconds: 1500 becomes 1 and 500000.
timeval Timeval(int timeoutMs) {
  return timeval{static_cast<long>(timeoutMs / 1000), static_cast<long>(timeoutMs % 1000) * 1000};
}

// Winsock takes lengths as int. A larger size is cut to INT_MAX instead of turning negative in the
// cast, so one call may move less than asked and the returned count tells how much.
int ChunkSize(std::size_t size) { return static_cast<int>(std::min<std::size_t>(size, INT_MAX)); }

bool IsLoopback(std::uint32_t ipv4) { return (ipv4 >> 24) == 127; }

// Gives up a connect after its first SYN; Windows 10 1703 and later. The
// answer does not matter: a system that refuses keeps its own retries.
void LimitConnectRetries(SOCKET socket) {
  TCP_INITIAL_RTO_PARAMETERS parameters{};
  // Leaves the initial round-trip time to the system; only the number of SYN retransmissions is
  // changed. It has to be set before connect, which sends the SYN.
  parameters.Rtt = TCP_INITIAL_RTO_UNSPECIFIED_RTT;
  parameters.MaxSynRetransmissions = TCP_INITIAL_RTO_NO_SYN_RETRANSMISSIONS;
  DWORD returned = 0;
  WSAIoctl(socket, SIO_TCP_INITIAL_RTO, &parameters, sizeof parameters, nullptr, 0, &returned,
           nullptr, nullptr);
}

}  // namespace

// The static's initialiser runs once even when several threads arrive together; the others wait
// for it. A failed start is remembered too, and later calls return false without trying again.
bool StartSockets() {
  // Started once and never cleaned up: sockets live until the process ends.
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

SocketHandle OpenTcpSocket() {
  StartSockets();
  const SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  return socket == INVALID_SOCKET ? kNoSocket : static_cast<SocketHandle>(socket);
}

int BindAnyLocal(SocketHandle socket) {
  // Port 0 lets the system pick a free one.
  const sockaddr_in local = Ipv4SocketAddress(INADDR_ANY, 0);
  return bind(Native(socket), reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0
             ? 0
             : WSAGetLastError();
}

int ConnectIpv4(SocketHandle socket, std::uint32_t ipv4, std::uint16_t port) {
  // Windows retries a SYN that a closed port on this machine answered with a
  // reset for about two seconds before it reports the refusal.
  if (IsLoopback(ipv4)) LimitConnectRetries(Native(socket));
  const sockaddr_in remote = Ipv4SocketAddress(ipv4, port);
  return connect(Native(socket), reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0
             ? 0
             : WSAGetLastError();
}

WaitResult WaitReadable(SocketHandle socket, SocketHandle wake, int timeoutMs) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(Native(socket), &readable);
  if (wake != kNoSocket) FD_SET(Native(wake), &readable);
  timeval limit = Timeval(timeoutMs);
  // Winsock ignores the first argument. A negative timeout passes no limit at all, so the wait is
  // endless and `limit` goes unused.
  const int ready = select(0, &readable, nullptr, nullptr, timeoutMs < 0 ? nullptr : &limit);
  if (ready < 0) return {false, false, WSAGetLastError()};
  // select has rewritten the set to hold just the sockets that are ready. After a timeout it is
  // empty, so both flags are false with error 0.
  return {FD_ISSET(Native(socket), &readable) != 0,
          wake != kNoSocket && FD_ISSET(Native(wake), &readable) != 0, 0};
}

bool WaitWritable(SocketHandle socket, int timeoutMs) {
  fd_set writable;
  FD_ZERO(&writable);
  FD_SET(Native(socket), &writable);
  timeval limit = Timeval(timeoutMs);
  // With one socket in the set, 1 means writable; a timeout (0) and a failure (-1) both give
  // false.
  return select(0, nullptr, &writable, nullptr, &limit) == 1;
}

void SetNonBlocking(SocketHandle socket, bool nonBlocking) {
  u_long mode = nonBlocking ? 1 : 0;
  ioctlsocket(Native(socket), FIONBIO, &mode);
}

// A UDP socket connected to itself: a datagram sent to it makes it readable.
SocketHandle OpenWakeSocket() {
  StartSockets();
  const SOCKET wake = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (wake == INVALID_SOCKET) return kNoSocket;
  sockaddr_in self = Ipv4SocketAddress(INADDR_LOOPBACK, 0);
  int length = sizeof self;
  u_long nonBlocking = 1;
  // The order matters: bind to port 0 makes the system pick a port, getsockname reads it into
  // `self`, and connect then aims the socket at it. Without non-blocking mode, DrainWakes would
  // hang once the last datagram is read.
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
  // The value means nothing, but one byte is needed: DrainWakes stops at a length of 0, as an
  // empty datagram would give.
  const char signal = 0;
  send(Native(wake), &signal, 1, 0);
}

void DrainWakes(SocketHandle wake) {
  char signals[64];
  while (recv(Native(wake), signals, sizeof signals, 0) > 0) {
  }
}

IoResult Receive(SocketHandle socket, char* data, std::size_t size) {
  const int count = recv(Native(socket), data, ChunkSize(size), 0);
  if (count < 0) return {0, WSAGetLastError()};
  // A count of 0 with error 0 means that the peer has ended its side, given a non-empty buffer.
  return {static_cast<std::size_t>(count), 0};
}

IoResult Send(SocketHandle socket, const char* data, std::size_t size) {
  const int count = send(Native(socket), data, ChunkSize(size), 0);
  if (count < 0) return {0, WSAGetLastError()};
  return {static_cast<std::size_t>(count), 0};
}

// Ends only the sending direction; data from the peer can still be received until CloseSocket.
void ShutdownSend(SocketHandle socket) { shutdown(Native(socket), SD_SEND); }

void CloseSocket(SocketHandle socket) { closesocket(Native(socket)); }

}  // namespace net
