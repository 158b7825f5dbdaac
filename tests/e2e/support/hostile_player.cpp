/*
 * Plays the player's side of the TCP connection on Winsock, with control over how bytes are cut,
 * how slowly they are read and how the connection ends. One listener lives as long as the object
 * and serves one connection at a time: Accept replaces the current one, and sending and receiving
 * work on it until Close or Reset. Waits for incoming data or connections go through Readable,
 * which also checks the watched processes.
 */
#include "support/hostile_player.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <stdexcept>

#include "player/player_contract.h"
#include "support/pump.h"

namespace e2e {
namespace {

// Waits in short slices, so that a program under test that ends meanwhile
// fails the wait at once.
bool Readable(SOCKET socket, int timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(timeoutMs, 0));
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    // The inner min keeps the unsigned subtraction from wrapping once the deadline has passed.
    // With 120 ms left the slice is 50, with 20 left it is 20, and past the deadline it is 0.
    const auto slice =
        static_cast<long>(std::min<ULONGLONG>(50, deadline - std::min(deadline, now)));
    // select overwrites the set, so it is filled anew for each slice.
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket, &readable);
    timeval timeout{0, slice * 1000};
    if (select(0, &readable, nullptr, nullptr, &timeout) == 1) return true;
    CheckWatchedProcesses();
    // Checked after the select, so a timeout of 0 still polls once.
    if (GetTickCount64() >= deadline) return false;
  }
}

}  // namespace

HostilePlayer::HostilePlayer(int receiveBuffer) {
  // A static local runs this once per process; later players reuse the result.
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  if (!started) throw std::runtime_error("Winsock did not start");
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  // Accepted connections take the listener's buffer size.
  if (receiveBuffer > 0)
    setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&receiveBuffer),
               sizeof receiveBuffer);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(player::TCP_CONTROL_PORT);
  inet_pton(AF_INET, player::TCP_CONTROL_HOST, &address.sin_addr);
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, SOMAXCONN) != 0) {
    // Read before closesocket, which may replace the error. The socket is closed here because the
    // destructor does not run after a throw.
    const int error = WSAGetLastError();
    closesocket(listener_);
    throw std::runtime_error("cannot listen on the player's port: " + std::to_string(error));
  }
}

HostilePlayer::~HostilePlayer() {
  Close();
  closesocket(listener_);
}

bool HostilePlayer::Accept(int timeoutMs) {
  if (!Readable(listener_, timeoutMs)) return false;
  // The old connection is closed only once a new one is waiting, so an Accept that times out
  // leaves it open.
  Close();
  connection_ = accept(listener_, nullptr, nullptr);
  return connection_ != INVALID_SOCKET;
}

// Blocks while the peer does not read. send may take only part and its length is an int, hence the
// loop in steps of at most 1 MiB.
bool HostilePlayer::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const int sent = send(connection_, bytes.data(),
                          static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 20)), 0);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Like Send, but can be given up while the peer does not read. The stop flag counts only when the
// socket takes no more; until then sending goes on.
bool HostilePlayer::SendUnless(std::string_view bytes, const std::atomic<bool>& stop) {
  u_long nonBlocking = 1;
  ioctlsocket(connection_, FIONBIO, &nonBlocking);
  bool sentAll = true;
  while (!bytes.empty()) {
    const int sent = send(connection_, bytes.data(),
                          static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 20)), 0);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    if (WSAGetLastError() != WSAEWOULDBLOCK || stop) {
      sentAll = false;
      break;
    }
    fd_set writable;
    FD_ZERO(&writable);
    FD_SET(connection_, &writable);
    // Waits at most 50 ms for room, so a stop is noticed soon even if the peer never reads.
    timeval slice{0, 50000};
    select(0, nullptr, &writable, nullptr, &slice);
  }
  // Each way out of the loop passes here, since the other methods expect a blocking socket.
  nonBlocking = 0;
  ioctlsocket(connection_, FIONBIO, &nonBlocking);
  return sentAll;
}

// Ten bytes in pieces of 4 go as 4, 4 and 2, with a pause after each. The piece must not be 0, or
// the loop would never advance.
bool HostilePlayer::SendInPieces(std::string_view bytes, std::size_t piece, DWORD pauseMs) {
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    if (!Send(bytes.substr(at, piece))) return false;
    PumpFor(pauseMs);
  }
  return true;
}

// The timeout covers the whole call, not each read. A shorter result means that the time ran out,
// the peer ended or the read failed.
std::string HostilePlayer::Receive(std::size_t count, int timeoutMs) {
  std::string received;
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  while (received.size() < count) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline || !Readable(connection_, static_cast<int>(deadline - now))) break;
    char buffer[65536];
    // Never asks for more than is still wanted, so later bytes stay in the socket for the next
    // call.
    const int wanted =
        static_cast<int>(std::min<std::size_t>(sizeof buffer, count - received.size()));
    const int got = recv(connection_, buffer, wanted, 0);
    if (got <= 0) break;
    received.append(buffer, static_cast<std::size_t>(got));
  }
  return received;
}

bool HostilePlayer::ReceiveUntilEnd(std::string& received, int timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline || !Readable(connection_, static_cast<int>(deadline - now))) return false;
    char buffer[4096];
    const int got = recv(connection_, buffer, sizeof buffer, 0);
    // Zero is the peer's orderly end and gives true; an error such as a reset gives false, as a
    // timeout does. What arrived before is in `received` either way.
    if (got <= 0) return got == 0;
    received.append(buffer, static_cast<std::size_t>(got));
  }
}

void HostilePlayer::HalfClose() { shutdown(connection_, SD_SEND); }

void HostilePlayer::Close() {
  if (connection_ == INVALID_SOCKET) return;
  shutdown(connection_, SD_SEND);
  closesocket(connection_);
  // Marks the connection as gone, so that a second Close, or the one in the destructor, does
  // nothing.
  connection_ = INVALID_SOCKET;
}

void HostilePlayer::Reset() {
  // Lingering switched on with a time of zero makes closesocket drop unsent data and send a reset
  // instead of an orderly end.
  const linger abortive{1, 0};
  setsockopt(connection_, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abortive),
             sizeof abortive);
  closesocket(connection_);
  connection_ = INVALID_SOCKET;
}

}  // namespace e2e
