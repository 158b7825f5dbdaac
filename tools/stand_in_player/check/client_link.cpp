/*
 * Serves a client over TCP from two threads. The constructor starts a reader that waits on the
 * socket, splits what arrives into commands and records them, while the check's thread sends on
 * the same socket and sleeps on changed_ until the reader has news. The splitter, the commands and
 * their count, lastBytes_, closed_ and reset_ are shared under mutex_; the sends themselves run
 * outside it, so a send that waits does not hold up the reader. ClientListener accepts the clients
 * and hands each over as a connection that owns its socket and thread.
 */
#include "stand_in_player/check/client_link.h"

#include "net/listening.h"
#include "net/socket_errors.h"
#include "player/player_contract.h"
#include "stand_in_player/check/grading.h"
#include "stand_in_player/control_server.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace stand_in::check {

namespace {

// Rounds up, so that 0.3 ms left becomes a wait of 1 ms and not of 0, which would make the
// callers' loops spin. A deadline that has passed gives 0.
int MsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::max<long long>(left, 0));
}

// "burst line 7", a long one filled up with dots.
std::string BurstLine(std::size_t number, bool longLine) {
  std::string line = "burst line " + std::to_string(number);
  // Only ever lengthens the line: the words and a number of at most 20 digits stay far below
  // 16,000 bytes.
  if (longLine) line.resize(kBurstLongLineBytes, '.');
  return line;
}

}  // namespace

ClientConnection::ClientConnection(net::Socket socket)
    : socket_(std::move(socket)),
      wake_(net::OpenWakeSocket()),
      peer_{net::PeerAddress(socket_.Handle()), net::PeerPort(socket_.Handle())},
      lastBytes_(Clock::now()) {
  // Thrown before the thread starts: a constructor that throws skips the destructor, so nothing
  // would join the thread.
  if (!wake_) throw std::runtime_error("tcp cannot serve the client: no socket to wake its reader");
  net::SetSendBufferSize(socket_.Handle(), kSendBufferBytes);
  // SendLine can keep its limit only because a full buffer makes a send return at once with
  // kWouldBlock.
  net::SetNonBlocking(socket_.Handle(), true);
  // Started in the body because reader_ is declared before mutex_, changed_ and lines_; a thread
  // started in the initializer list could use them before they exist.
  reader_ = std::thread([this] { Read(); });
}

ClientConnection::~ClientConnection() {
  // The reader waits without a time limit, so without this wake the join could last for ever.
  net::SendWake(wake_.Handle());
  reader_.join();
}

void ClientConnection::Read() {
  char buffer[65536];
  for (;;) {
    const net::WaitResult wait = net::WaitReadable(socket_.Handle(), wake_.Handle(), -1);
    // Returns without Ended(): our own shutdown is not recorded as a close by the client.
    if (wait.woken) return;
    if (wait.error != 0) break;
    if (!wait.readable) continue;
    const net::IoResult received = net::Receive(socket_.Handle(), buffer, sizeof buffer);
    if (received.error == net::wsa::kWouldBlock) continue;
    // No error and no bytes is the client's orderly end of stream.
    if (received.error != 0 || received.count == 0) {
      const bool reset = stand_in::EndedInReset(socket_, received.error);
      std::lock_guard lock(mutex_);
      // Keeps a reset that SendLine has already recorded.
      reset_ = reset_ || reset;
      break;
    }
    {
      std::lock_guard lock(mutex_);
      lastBytes_ = Clock::now();
      // Fed under the lock, since WaitForCommand changes the same splitter through Quiet().
      for (Command& command : lines_.Feed(std::string_view(buffer, received.count))) {
        Keep(std::move(command));
      }
    }
    // Needed even when no line was completed: a waiter that saw no line under way sleeps until its
    // deadline, and must now wait for the quiet time instead.
    changed_.notify_all();
  }
  Ended();
}

void ClientConnection::Keep(Command command) {
  if (commands_.size() < kKeptCommands) commands_.push_back(std::move(command));
  // Counts lines that are not kept too: after 10,005 lines the count is 10,005, but commands_
  // holds 10,000.
  ++commandCount_;
}

void ClientConnection::Ended() {
  {
    std::lock_guard lock(mutex_);
    // The last line is kept before closed_ is set, under one lock, so a waiter sees the command
    // and not just the close.
    if (auto last = lines_.End()) Keep(std::move(*last));
    closed_ = true;
  }
  changed_.notify_all();
}

ClientConnection::Sent ClientConnection::SendLine(std::string_view text,
                                                  std::chrono::milliseconds limit) {
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + limit;
  const std::string bytes = std::string(text) + std::string(player::kLineEnd);
  // A send may take only part of the line, so the loop goes on from the first byte not yet taken.
  // The limit is looked at only when the socket takes nothing, so even a limit of 0 gets one try.
  for (std::size_t sent = 0; sent < bytes.size();) {
    const net::IoResult result =
        net::Send(socket_.Handle(), bytes.data() + sent, bytes.size() - sent);
    if (result.error == 0) {
      sent += result.count;
      continue;
    }
    if (result.error == net::wsa::kConnectionReset) {
      // A system that reports the reset to this send reads the end of the
      // stream after it.
      std::lock_guard lock(mutex_);
      reset_ = true;
    }
    if (result.error != net::wsa::kWouldBlock) return {result.error, MsSince(start)};
    // Part of the line may already be out, so another line sent after this would run on from it.
    if (Clock::now() >= deadline) return {net::wsa::kTimedOut, MsSince(start)};
    net::WaitWritable(socket_.Handle(), MsUntil(deadline));
  }
  return {0, MsSince(start)};
}

Burst ClientConnection::SendBurst() {
  Burst burst;
  const Clock::time_point start = Clock::now();
  const auto limit = std::chrono::milliseconds(player::kLineSendMs);
  std::size_t shortLines = 0;
  Clock::time_point lastSlowSend = start;
  for (std::size_t number = 1; shortLines < kBurstShortLines; ++number) {
    if (ClientClosed()) {
      burst.stop = Burst::Stop::ClientClosed;
      break;
    }
    // Once one short line has gone, no long one follows. A long line takes 16,002 bytes with its
    // CR LF, so the 8 MiB minimum needs 525 of them, and the 32 MiB maximum ends them after 2,097
    // even if slow sends keep coming.
    const bool longLine =
        shortLines == 0 && burst.bytesSent < kBurstMaxBytes &&
        (burst.bytesSent < kBurstMinBytes || Clock::now() - lastSlowSend < kBurstFill);
    if (!longLine) ++shortLines;
    const std::string line = BurstLine(number, longLine);
    const Sent sent = SendLine(line, limit);
    burst.longestSendMs = std::max(burst.longestSendMs, sent.waitedMs);
    if (sent.waitedMs > kBurstSlowSendMs) lastSlowSend = Clock::now();
    if (sent.error == net::wsa::kTimedOut) {
      burst.stop = Burst::Stop::SendBlocked;
    } else if (sent.error == net::wsa::kConnectionReset ||
               sent.error == net::wsa::kConnectionAborted) {
      burst.stop = Burst::Stop::ClientClosed;
    } else if (sent.error != 0) {
      burst.stop = Burst::Stop::SendFailed;
      burst.error = sent.error;
    }
    if (burst.stop != Burst::Stop::None) break;
    // Reached only by lines that went out whole, so the line that stopped the burst is number
    // linesSent + 1.
    ++burst.linesSent;
    burst.bytesSent += line.size() + player::kLineEnd.size();
  }
  burst.totalMs = MsSince(start);
  return burst;
}

void ClientConnection::CloseOurSide() { net::ShutdownSend(socket_.Handle()); }

std::size_t ClientConnection::CommandCount() const {
  std::lock_guard lock(mutex_);
  return commandCount_;
}

std::vector<Command> ClientConnection::CommandsFrom(std::size_t index) const {
  std::lock_guard lock(mutex_);
  if (index >= commands_.size()) return {};
  return {commands_.begin() + static_cast<std::ptrdiff_t>(index), commands_.end()};
}

StepEnd ClientConnection::WaitForCommand(std::size_t count, std::chrono::milliseconds quiet,
                                         Clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Looked at before closed_, so a command that came just ahead of the close still counts as
    // Came.
    if (commandCount_ > count) return StepEnd::Came;
    if (closed_) return StepEnd::NoConnection;
    const Clock::time_point quietAt = lastBytes_ + quiet;
    if (lines_.Pending() && Clock::now() >= quietAt) {
      // "5000 7" and a CR with nothing after it becomes a finished line here, and the next turn
      // finds it. Text without a CR stays unfinished.
      if (auto line = lines_.Quiet()) {
        Keep(std::move(*line));
        continue;
      }
      return StepEnd::Unfinished;
    }
    if (Clock::now() >= deadline) return StepEnd::NothingCame;
    changed_.wait_until(lock, lines_.Pending() ? std::min(quietAt, deadline) : deadline);
  }
}

void ClientConnection::WaitForQuiet(std::chrono::milliseconds quiet, Clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  // Worked out anew on each turn, because the reader moves lastBytes_ on while this sleeps.
  while (!closed_ && Clock::now() < std::min(lastBytes_ + quiet, deadline)) {
    changed_.wait_until(lock, std::min(lastBytes_ + quiet, deadline));
  }
}

bool ClientConnection::WaitForClientClose(Clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  return changed_.wait_until(lock, deadline, [this] { return closed_; });
}

bool ClientConnection::ClientClosed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

bool ClientConnection::ResetByClient() const {
  std::lock_guard lock(mutex_);
  return reset_;
}

bool ClientConnection::WaitForClientCloseSending(std::string_view text,
                                                 Clock::time_point deadline) {
  const auto limit = std::chrono::milliseconds(player::kLineSendMs);
  while (!ClientClosed() && Clock::now() < deadline) {
    // A failed send ends only the sending; the reader may still be about to record the close, so
    // the wait below goes on.
    if (SendLine(text, limit).error != 0) break;
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kWhileClosingPace, [this] { return closed_; });
  }
  return WaitForClientClose(deadline);
}

ClientListener::ClientListener(std::uint16_t port) {
  const net::Listening listening = net::ListenOnLoopback(port);
  if (listening.socket == net::kNoSocket) {
    throw std::runtime_error(ListenFailure(port, listening.error));
  }
  listener_ = net::Socket(listening.socket);
  // Read back from the socket, since for port 0 the system picks the number.
  port_ = net::LocalPort(listener_.Handle());
}

std::unique_ptr<ClientConnection> ClientListener::Accept(Clock::time_point deadline) {
  for (;;) {
    const int left = MsUntil(deadline);
    const net::WaitResult wait = net::WaitReadable(listener_.Handle(), net::kNoSocket, left);
    if (wait.readable) {
      net::Socket client(net::AcceptConnection(listener_.Handle()));
      // An accept that yields no socket, as when the client has already gone, leads back to
      // waiting.
      if (client) return std::make_unique<ClientConnection>(std::move(client));
    }
    // left was taken before the wait, so a deadline already past still gets one look at the queue.
    if (wait.error != 0 || left == 0) return nullptr;
  }
}

}  // namespace stand_in::check
