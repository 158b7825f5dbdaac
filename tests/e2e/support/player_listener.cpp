#include "support/player_listener.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "player/player_contract.h"
#include "support/pump.h"

namespace e2e {
namespace {

// Waits in short slices, so that a program under test that ends meanwhile
// fails the wait at once.
bool Readable(const net::Socket& socket, int timeoutMs) {
  constexpr int kSliceMs = 50;
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(timeoutMs, 0));
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    const int slice =
        static_cast<int>(std::min<ULONGLONG>(kSliceMs, deadline - std::min(deadline, now)));
    if (net::WaitReadable(socket.Handle(), net::kNoSocket, slice).readable) return true;
    CheckWatchedProcesses();
    if (GetTickCount64() >= deadline) return false;
  }
}

int TimeLeft(ULONGLONG deadline) {
  const ULONGLONG now = GetTickCount64();
  return now >= deadline ? 0 : static_cast<int>(deadline - now);
}

}  // namespace

PlayerListener::PlayerListener() {
  const net::Listening listening = net::ListenOnLoopback(player::TCP_CONTROL_PORT);
  if (listening.socket == net::kNoSocket)
    throw std::runtime_error("cannot listen on the player's port: " +
                             std::to_string(listening.error));
  listener_ = net::Socket(listening.socket);
}

bool PlayerListener::Accept(int timeoutMs) {
  if (!Readable(listener_, timeoutMs)) return false;
  Close();
  connection_ = net::Socket(net::AcceptConnection(listener_.Handle()));
  return static_cast<bool>(connection_);
}

bool PlayerListener::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const net::IoResult sent = net::Send(connection_.Handle(), bytes.data(), bytes.size());
    if (sent.error != 0 || sent.count == 0) return false;
    bytes.remove_prefix(sent.count);
  }
  return true;
}

bool PlayerListener::SendUnless(std::string_view bytes, const std::atomic<bool>& stop) {
  constexpr int kWouldBlock = 10035;
  net::SetNonBlocking(connection_.Handle(), true);
  bool sentAll = true;
  while (!bytes.empty()) {
    const net::IoResult sent = net::Send(connection_.Handle(), bytes.data(), bytes.size());
    if (sent.error == 0 && sent.count > 0) {
      bytes.remove_prefix(sent.count);
    } else if (sent.error != kWouldBlock || stop) {
      sentAll = false;
      break;
    } else {
      net::WaitWritable(connection_.Handle(), 50);
    }
  }
  net::SetNonBlocking(connection_.Handle(), false);
  return sentAll;
}

bool PlayerListener::SendInPieces(std::string_view bytes, std::size_t piece, DWORD pauseMs) {
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    if (!Send(bytes.substr(at, piece))) return false;
    PumpFor(pauseMs);
  }
  return true;
}

std::string PlayerListener::Receive(std::size_t count, int timeoutMs) {
  std::string received;
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  while (received.size() < count) {
    const int left = TimeLeft(deadline);
    if (left == 0 || !Readable(connection_, left)) break;
    char buffer[4096];
    const net::IoResult got = net::Receive(connection_.Handle(), buffer,
                                           std::min(sizeof buffer, count - received.size()));
    if (got.error != 0 || got.count == 0) break;
    received.append(buffer, got.count);
  }
  return received;
}

bool PlayerListener::ReceiveUntilEnd(std::string& received, int timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  for (;;) {
    const int left = TimeLeft(deadline);
    if (left == 0 || !Readable(connection_, left)) return false;
    char buffer[4096];
    const net::IoResult got = net::Receive(connection_.Handle(), buffer, sizeof buffer);
    if (got.error != 0 || got.count == 0) return got.error == 0;
    received.append(buffer, got.count);
  }
}

void PlayerListener::HalfClose() { net::ShutdownSend(connection_.Handle()); }

void PlayerListener::Close() {
  if (!connection_) return;
  net::ShutdownSend(connection_.Handle());
  connection_.Close();
}

void PlayerListener::Reset() {
  net::ResetOnClose(connection_.Handle());
  connection_.Close();
}

}  // namespace e2e
