/*
 * Plays the server end of a loopback TCP link: a listener hands each accepted socket to a
 * connection object, which then sends, receives and ends the stream. Waits are cut into slices of
 * at most 50 ms with the caller's check run between them, so a check that throws ends the wait
 * early. The listener copies its check into the connections it returns. A send or receive that
 * fails or runs out of time shows as a false, short or empty result, not as an exception.
 */
#include "player_double/tcp_peer.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/listening.h"
#include "net/socket_errors.h"

namespace playerdouble {
namespace {

using Clock = std::chrono::steady_clock;

// Never negative, and cut down to whole milliseconds: 0.9 ms left already counts as 0.
int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Waits in short slices, running `check` between them.
bool ReadableWithin(const net::Socket& socket, int timeoutMs, const WaitCheck& check) {
  constexpr int kSliceMs = 50;
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    // A wait of 120 ms runs as slices of about 50, 50 and 20 ms.
    const int slice = std::min(kSliceMs, MsLeft(deadline));
    if (net::WaitReadable(socket.Handle(), net::kNoSocket, slice).readable) return true;
    if (check) check();
    // Tested after the wait, so a timeout of 0 still polls once; TcpPlayer::Accept relies on that
    // when it calls Accept(0).
    if (MsLeft(deadline) == 0) return false;
  }
}

}  // namespace

bool PeerConnection::Readable(int timeoutMs) const {
  return ReadableWithin(socket_, timeoutMs, check_);
}

bool PeerConnection::Send(std::string_view bytes) { return SendAll(bytes, nullptr); }

bool PeerConnection::SendUnless(std::string_view bytes, const std::atomic<bool>& stop) {
  return SendAll(bytes, &stop);
}

// Without blocking, in short waits: under Wine a blocking send of megabytes
// to a client that closed the connection meanwhile was seen to wait for ever.
bool PeerConnection::SendAll(std::string_view bytes, const std::atomic<bool>* stop) {
  constexpr int kSliceMs = 50;
  // Restores blocking mode on every way out, also when check_ throws.
  struct NonBlocking {
    explicit NonBlocking(net::SocketHandle socket) : socket(socket) {
      net::SetNonBlocking(socket, true);
    }
    ~NonBlocking() { net::SetNonBlocking(socket, false); }
    net::SocketHandle socket;
  } nonBlocking(socket_.Handle());
  auto stalledSince = Clock::now();
  while (!bytes.empty()) {
    const net::IoResult sent = net::Send(socket_.Handle(), bytes.data(), bytes.size());
    if (sent.error == 0 && sent.count > 0) {
      bytes.remove_prefix(sent.count);
      // Progress restarts the clock, so a slow client may take longer than kDeadlineMs in all.
      stalledSince = Clock::now();
      continue;
    }
    // `stop` is looked at only after a send that took nothing. A send that reports neither an
    // error nor any bytes ends here too, because its error is not kWouldBlock.
    if (sent.error != net::wsa::kWouldBlock || (stop && *stop) ||
        Clock::now() - stalledSince > std::chrono::milliseconds(kDeadlineMs))
      return false;
    net::WaitWritable(socket_.Handle(), kSliceMs);
    if (check_) check_();
  }
  return true;
}

std::string PeerConnection::Receive(std::size_t count, int timeoutMs) {
  std::string received;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (received.size() < count) {
    const int left = MsLeft(deadline);
    // One deadline covers the whole call and is tested before the socket: with a timeout of 0
    // nothing is read, even if bytes wait.
    if (left == 0 || !Readable(left)) break;
    char buffer[65536];
    // Asks for no more than is still wanted, so later bytes stay for the next call: a count of
    // 70000 asks for 65536 first.
    const net::IoResult got =
        net::Receive(socket_.Handle(), buffer, std::min(sizeof buffer, count - received.size()));
    if (got.error != 0 || got.count == 0) break;
    received.append(buffer, got.count);
  }
  return received;
}

// The time counts from the last bytes received: megabytes take a while on
// a busy machine, a client that stops sending does not.
std::optional<std::string> PeerConnection::ReceiveToEnd(int timeoutMs) {
  std::string received;
  std::vector<char> buffer(65536);
  for (;;) {
    if (!Readable(timeoutMs)) return std::nullopt;
    const net::IoResult got = net::Receive(socket_.Handle(), buffer.data(), buffer.size());
    // The bytes gathered so far are dropped here; only an orderly end, a count of 0, hands them
    // over.
    if (got.error != 0) return std::nullopt;
    if (got.count == 0) return received;
    received.append(buffer.data(), got.count);
  }
}

void PeerConnection::HalfClose() { net::ShutdownSend(socket_.Handle()); }

void PeerConnection::Close() {
  if (!socket_) return;
  net::ShutdownSend(socket_.Handle());
  socket_.Close();
}

void PeerConnection::Reset() {
  net::ResetOnClose(socket_.Handle());
  socket_.Close();
}

Listener::Listener(std::uint16_t port, WaitCheck check) : check_(std::move(check)) {
  const net::Listening listening = net::ListenOnLoopback(port);
  if (listening.socket == net::kNoSocket)
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": error " +
                             std::to_string(listening.error));
  socket_ = net::Socket(listening.socket);
  // Asked of the socket, since `port` may be 0 and the system then picks the number.
  port_ = net::LocalPort(socket_.Handle());
}

PeerConnection Listener::Accept(int timeoutMs) {
  if (!ConnectionWaiting(timeoutMs)) return PeerConnection({}, check_);
  return PeerConnection(net::Socket(net::AcceptConnection(socket_.Handle())), check_);
}

bool Listener::ConnectionWaiting(int timeoutMs) const {
  return ReadableWithin(socket_, timeoutMs, check_);
}

bool TcpPlayer::Accept(int timeoutMs) {
  // Waits before closing, so a timeout leaves the current connection open.
  if (!listener_.ConnectionWaiting(timeoutMs)) return false;
  Close();
  // Names the base's assignment because TcpPlayer deletes its own; it replaces the socket and the
  // check and leaves listener_ alone.
  PeerConnection::operator=(listener_.Accept(0));
  return static_cast<bool>(*this);
}

std::uint16_t UnusedPort() { return Listener().Port(); }

}  // namespace playerdouble
