// How the link lets go of a connection, so that the player sees an orderly
// end of stream and never a reset.
//
// A socket closed while bytes that it received are still unread makes the
// system reset the connection instead of ending it in order: Windows and
// Linux alike, also after a shutdown of our sending direction. On Windows a
// reset makes the player's system throw away what the player has received
// but not read yet: our last commands would vanish without a trace. So a
// socket is closed only after our direction was shut down and the bytes that
// the player sent were read and dropped: those that have arrived at once,
// then those still on the way, up to the player's own end of stream or a
// time limit.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "net/socket.h"

namespace tcplink {

// Longest a closed connection waits for the player's end of stream, on a
// thread of its own.
inline constexpr int OrderlyCloseWaitMs = 1000;
// Longest the end of this object (the window's close) waits for the player:
// the GUI thread waits that long at most.
inline constexpr int FinalCloseWaitMs = 300;

class OrderlyClose {
 public:
  OrderlyClose() = default;
  // Waits at most FinalCloseWaitMs: what still waits for the player is then
  // emptied of what has arrived and closed.
  ~OrderlyClose();
  OrderlyClose(const OrderlyClose&) = delete;
  OrderlyClose& operator=(const OrderlyClose&) = delete;

  // Takes a non-blocking socket whose sending direction is shut down, and
  // never waits for the player: it drops what has arrived, and closes the
  // socket at once if the player's end came with it. Otherwise a thread of
  // this object waits for that end and closes the socket at the latest
  // OrderlyCloseWaitMs after it takes the socket up. The socket closes when
  // its last owner lets go: a read that still waits on it closes it as it
  // leaves the wait.
  void Close(std::shared_ptr<net::Socket> socket);

 private:
  using Clock = std::chrono::steady_clock;

  void Run();
  // Drops what arrives until the player's end, OrderlyCloseWaitMs or the
  // end of this object, whichever comes first.
  void AwaitEnd(const net::Socket& closing);
  // `own`, or sooner when this object is ending.
  Clock::time_point Deadline(Clock::time_point own);

  std::mutex mutex_;
  std::deque<std::shared_ptr<net::Socket>> closing_;
  // Set by the end of this object.
  std::optional<Clock::time_point> finishBy_;
  bool running_ = false;
  std::thread thread_;
};

}  // namespace tcplink
