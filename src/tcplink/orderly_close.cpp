#include "tcplink/orderly_close.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "net/socket_errors.h"

namespace tcplink {
namespace {

// How often a wait for the player's end looks whether it must finish early.
constexpr int kSliceMs = 50;
// Most bytes dropped in one go. A player that floods the link never lets the
// receive queue run dry, and the GUI thread must not read for ever.
constexpr std::size_t kMostDroppedAtOnce = 1 << 20;

// Reads and drops what has arrived, without waiting. True when the stream
// has ended: the player's end of stream, or a failure.
bool DropArrived(net::SocketHandle socket) {
  char scrap[16384];
  for (std::size_t dropped = 0; dropped < kMostDroppedAtOnce; dropped += sizeof scrap) {
    const net::IoResult received = net::Receive(socket, scrap, sizeof scrap);
    if (received.error == net::wsa::kWouldBlock) return false;
    if (received.error != 0 || received.count == 0) return true;
  }
  return false;
}

}  // namespace

OrderlyClose::~OrderlyClose() {
  {
    std::lock_guard lock(mutex_);
    finishBy_ = Clock::now() + std::chrono::milliseconds(FinalCloseWaitMs);
  }
  if (thread_.joinable()) thread_.join();
}

void OrderlyClose::Close(std::shared_ptr<net::Socket> socket) {
  if (DropArrived(socket->Handle())) return;
  std::lock_guard lock(mutex_);
  closing_.push_back(std::move(socket));
  if (running_) return;
  // The thread ended with the last socket it had; it has returned, or is about to.
  if (thread_.joinable()) thread_.join();
  try {
    thread_ = std::thread([this] { Run(); });
    running_ = true;
  } catch (const std::system_error&) {
    // Without a thread the socket closes now, emptied of what has arrived.
    closing_.pop_back();
  }
}

void OrderlyClose::Run() {
  for (;;) {
    std::shared_ptr<net::Socket> next;
    {
      std::lock_guard lock(mutex_);
      if (closing_.empty()) {
        running_ = false;
        return;
      }
      next = std::move(closing_.front());
      closing_.pop_front();
    }
    AwaitEnd(*next);
  }
}

void OrderlyClose::AwaitEnd(const net::Socket& closing) {
  const net::SocketHandle socket = closing.Handle();
  // The wait counts from here, not from the socket's close: one that queued
  // behind another still gets its whole wait.
  const Clock::time_point ownDeadline =
      Clock::now() + std::chrono::milliseconds(OrderlyCloseWaitMs);
  for (;;) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(Deadline(ownDeadline) - Clock::now()).count();
    if (left <= 0) break;
    const net::WaitResult wait = net::WaitReadable(
        socket, net::kNoSocket, static_cast<int>(std::min<long long>(left, kSliceMs)));
    if (wait.error != 0 || (wait.readable && DropArrived(socket))) return;
  }
  DropArrived(socket);
}

OrderlyClose::Clock::time_point OrderlyClose::Deadline(Clock::time_point own) {
  std::lock_guard lock(mutex_);
  return finishBy_ ? std::min(own, *finishBy_) : own;
}

}  // namespace tcplink
