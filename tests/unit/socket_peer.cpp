/*
 * Plays the far end of a TCP connection on loopback, over Winsock or POSIX sockets. A Listener
 * binds a port, and its Accept hands each connection to a PeerConnection, which owns the socket
 * and closes it when destroyed. Sockets are held as std::intptr_t and cast to the native type at
 * the system calls. Waits for a connection or for data end after ten seconds with an exception, so
 * a test fails instead of hanging there.
 */
#include "socket_peer.h"

#ifdef _WIN32
#include <winsock2.h>
#include <windows.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <stdexcept>
#include <utility>

namespace testpeer {
namespace {

constexpr int kDeadlineMs = 10000;
// Equals a failed accept on either system: INVALID_SOCKET on Windows becomes -1 in this type.
constexpr std::intptr_t kNone = -1;

#ifdef _WIN32
using Native = SOCKET;
using Length = int;
constexpr int kSendFlags = 0;
void CloseNative(std::intptr_t socket) { closesocket(static_cast<Native>(socket)); }
// Winsock must be started before the first socket call. The static runs this once per process and
// remembers a failure, so every later call throws too.
void StartSockets() {
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  if (!started) throw std::runtime_error("WSAStartup failed");
}
// Winsock ignores the first argument of select. The limit is split into seconds and microseconds:
// 1500 ms become 1 and 500,000.
bool WaitReadable(std::intptr_t socket, int timeoutMs) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(static_cast<Native>(socket), &readable);
  timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  return select(0, &readable, nullptr, nullptr, &limit) > 0;
}
#else
using Native = int;
using Length = socklen_t;
// Without this flag a send to a closed connection raises SIGPIPE, which by default ends the whole
// test program.
constexpr int kSendFlags = MSG_NOSIGNAL;
void CloseNative(std::intptr_t socket) { close(static_cast<Native>(socket)); }
void StartSockets() {}
// A hang-up or socket error also counts as readable, so the recv that follows reports it.
bool WaitReadable(std::intptr_t socket, int timeoutMs) {
  pollfd entry{static_cast<Native>(socket), POLLIN, 0};
  return poll(&entry, 1, timeoutMs) > 0;
}
#endif

Native N(std::intptr_t socket) { return static_cast<Native>(socket); }

sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return address;
}

}  // namespace

bool RunningUnderWine() {
#ifdef _WIN32
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
#else
  return false;
#endif
}

PeerConnection::PeerConnection(std::intptr_t socket) : socket_(socket) {}

PeerConnection::~PeerConnection() {
  if (socket_ != kNone) CloseNative(socket_);
}

// The source is left with kNone, so its destructor closes nothing.
PeerConnection::PeerConnection(PeerConnection&& other) noexcept
    : socket_(std::exchange(other.socket_, kNone)) {}

PeerConnection& PeerConnection::operator=(PeerConnection&& other) noexcept {
  std::swap(socket_, other.socket_);
  return *this;
}

bool PeerConnection::Send(std::string_view bytes) {
  // One send may take only part of the bytes; the rest goes in the next round.
  while (!bytes.empty()) {
    const int sent = send(N(socket_), bytes.data(), static_cast<int>(bytes.size()), kSendFlags);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Returns fewer bytes than asked if the other end closes first. The deadline applies to each wait,
// not to the whole call.
std::string PeerConnection::Receive(std::size_t size) {
  std::string bytes(size, '\0');
  std::size_t done = 0;
  while (done < size) {
    if (!WaitReadable(socket_, kDeadlineMs)) throw std::runtime_error("peer: no data in time");
    const int count = recv(N(socket_), bytes.data() + done, static_cast<int>(size - done), 0);
    if (count < 0) throw std::runtime_error("peer: receive failed");
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  bytes.resize(done);
  return bytes;
}

std::string PeerConnection::ReceiveToEnd() {
  std::string bytes;
  char chunk[4096];
  for (;;) {
    if (!WaitReadable(socket_, kDeadlineMs)) throw std::runtime_error("peer: no end in time");
    const int count = recv(N(socket_), chunk, sizeof chunk, 0);
    if (count < 0) throw std::runtime_error("peer: connection reset");
    if (count == 0) return bytes;
    bytes.append(chunk, static_cast<std::size_t>(count));
  }
}

void PeerConnection::Close() { CloseNative(std::exchange(socket_, kNone)); }

// Lingering for zero seconds makes the close abort the connection with a reset instead of an
// orderly end.
void PeerConnection::Reset() {
  linger abortive{};
  abortive.l_onoff = 1;
  abortive.l_linger = 0;
  setsockopt(N(socket_), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abortive),
             sizeof abortive);
  Close();
}

Listener::Listener(std::uint16_t port) {
  StartSockets();
  socket_ = static_cast<std::intptr_t>(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
  sockaddr_in address = Loopback(port);
  Length length = sizeof address;
  // With port 0 the system picks a free port at bind, and getsockname reads it back.
  if (bind(N(socket_), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(N(socket_), 16) != 0 ||
      getsockname(N(socket_), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // The destructor does not run when the constructor throws, so the socket must be closed here.
    CloseNative(socket_);
    throw std::runtime_error("peer: cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
}

Listener::~Listener() { Close(); }

PeerConnection Listener::Accept() {
  if (!WaitReadable(socket_, kDeadlineMs)) throw std::runtime_error("peer: no connection in time");
  const auto accepted = static_cast<std::intptr_t>(accept(N(socket_), nullptr, nullptr));
  if (accepted == kNone) throw std::runtime_error("peer: accept failed");
  return PeerConnection(accepted);
}

void Listener::Close() {
  if (socket_ != kNone) CloseNative(std::exchange(socket_, kNone));
}

std::uint16_t UnusedPort() {
  // The listener closes on return, so a connect to this port is refused as long as nothing else
  // takes it.
  Listener listener;
  return listener.Port();
}

}  // namespace testpeer
