#include "support/player_listener.h"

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
  constexpr int kSliceMs = 50;
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(timeoutMs, 0));
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    const int slice =
        static_cast<int>(std::min<ULONGLONG>(kSliceMs, deadline - std::min(deadline, now)));
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket, &readable);
    timeval timeout{slice / 1000, (slice % 1000) * 1000};
    if (select(0, &readable, nullptr, nullptr, &timeout) == 1) return true;
    CheckWatchedProcesses();
    if (GetTickCount64() >= deadline) return false;
  }
}

void StartWinsock() {
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  if (!started) throw std::runtime_error("Winsock did not start");
}

}  // namespace

PlayerListener::PlayerListener() {
  StartWinsock();
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(player::TCP_CONTROL_PORT);
  inet_pton(AF_INET, player::TCP_CONTROL_HOST, &address.sin_addr);
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, SOMAXCONN) != 0) {
    closesocket(listener_);
    throw std::runtime_error("cannot listen on the player's port: " +
                             std::to_string(WSAGetLastError()));
  }
}

PlayerListener::~PlayerListener() {
  Close();
  closesocket(listener_);
}

bool PlayerListener::Accept(int timeoutMs) {
  if (!Readable(listener_, timeoutMs)) return false;
  Close();
  connection_ = accept(listener_, nullptr, nullptr);
  return connection_ != INVALID_SOCKET;
}

bool PlayerListener::ConnectionWaiting(int timeoutMs) const {
  return Readable(listener_, timeoutMs);
}

void PlayerListener::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const int sent = send(connection_, bytes.data(), static_cast<int>(bytes.size()), 0);
    if (sent <= 0) throw std::runtime_error("send failed: " + std::to_string(WSAGetLastError()));
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

std::string PlayerListener::Receive(std::size_t count, int timeoutMs) {
  std::string received;
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  while (received.size() < count) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline || !Readable(connection_, static_cast<int>(deadline - now))) break;
    char buffer[4096];
    const int wanted =
        static_cast<int>(std::min<std::size_t>(sizeof buffer, count - received.size()));
    const int got = recv(connection_, buffer, wanted, 0);
    if (got <= 0) break;
    received.append(buffer, static_cast<std::size_t>(got));
  }
  return received;
}

bool PlayerListener::ReceiveUntilEnd(std::string& received, int timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline || !Readable(connection_, static_cast<int>(deadline - now))) return false;
    char buffer[4096];
    const int got = recv(connection_, buffer, sizeof buffer, 0);
    if (got <= 0) return got == 0;
    received.append(buffer, static_cast<std::size_t>(got));
  }
}

void PlayerListener::Close() {
  if (connection_ == INVALID_SOCKET) return;
  shutdown(connection_, SD_SEND);
  closesocket(connection_);
  connection_ = INVALID_SOCKET;
}

}  // namespace e2e
