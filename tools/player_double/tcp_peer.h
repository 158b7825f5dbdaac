// The player's side of a TCP control link, played by the tests and the
// benchmark on the loopback interface: a listener and the connections it
// accepts. It can misbehave on purpose: close half or all of a connection or
// reset it at any moment, flood the link, stop reading.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "net/socket.h"

namespace playerdouble {

// How long a wait lasts unless its caller says otherwise.
inline constexpr int kDeadlineMs = 10000;

// Runs between the short slices of every wait, so that a test that watches
// the program it drives can fail the wait at once (by throwing) when that
// program ends.
using WaitCheck = std::function<void()>;

class PeerConnection {
 public:
  explicit PeerConnection(net::Socket socket = {}, WaitCheck check = {})
      : socket_(std::move(socket)), check_(std::move(check)) {}

  explicit operator bool() const { return static_cast<bool>(socket_); }

  // Every byte, in as many sends as it takes; false when the connection
  // failed first (the client closed it meanwhile), or when the client took
  // no byte for kDeadlineMs.
  bool Send(std::string_view bytes);
  // As Send, but gives up (false) once `stop` is set while the client does
  // not take the bytes.
  bool SendUnless(std::string_view bytes, const std::atomic<bool>& stop);
  // Whatever arrives within the time, up to `count` bytes (fewer at the end
  // of the stream, on a failure or when the time is up).
  std::string Receive(std::size_t count, int timeoutMs = kDeadlineMs);
  // Everything up to the client's orderly end of stream; nothing when a reset
  // comes first, or when nothing arrives for `timeoutMs`.
  std::optional<std::string> ReceiveToEnd(int timeoutMs = kDeadlineMs);
  // Ends sending in order and goes on receiving.
  void HalfClose();
  // Ends the connection in order, as a player that closes it.
  void Close();
  // Ends the connection with a reset (SO_LINGER 0). Under Wine the reset
  // goes out as an orderly end of stream.
  void Reset();

 private:
  bool Readable(int timeoutMs) const;
  bool SendAll(std::string_view bytes, const std::atomic<bool>* stop);

  net::Socket socket_;
  WaitCheck check_;
};

class Listener {
 public:
  // On 127.0.0.1; port 0 lets the system pick one. Throws std::runtime_error
  // when it cannot listen.
  explicit Listener(std::uint16_t port = 0, WaitCheck check = {});

  std::uint16_t Port() const { return port_; }
  // The next connection; an empty one when none came in time.
  PeerConnection Accept(int timeoutMs = kDeadlineMs);
  // True when a connection waits to be accepted within `timeoutMs`.
  bool ConnectionWaiting(int timeoutMs) const;
  void Close() { socket_.Close(); }

 private:
  net::Socket socket_;
  std::uint16_t port_ = 0;
  WaitCheck check_;
};

// A listener that talks on the last connection it accepted, as the player
// does on its control port.
class TcpPlayer : public PeerConnection {
 public:
  explicit TcpPlayer(std::uint16_t port, WaitCheck check = {})
      : PeerConnection({}, check), listener_(port, std::move(check)) {}
  // Ends the connection (if any) in order, then stops listening.
  ~TcpPlayer() { Close(); }
  TcpPlayer(const TcpPlayer&) = delete;
  TcpPlayer& operator=(const TcpPlayer&) = delete;

  // Takes the next waiting connection, closing the one before; false when
  // none came in time.
  bool Accept(int timeoutMs = kDeadlineMs);

 private:
  Listener listener_;
};

// A port on 127.0.0.1 with nothing listening on it.
std::uint16_t UnusedPort();

}  // namespace playerdouble
