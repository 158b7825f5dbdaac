/*
 * Serves a TCP control port on a thread of its own, one client at a time: accept, greet, cut the
 * received bytes into lines, answer them, hang up. Other threads do not write to the client; they
 * leave a line or a close request under the mutex, send a wake and sleep until a counter shows
 * that the server thread has dealt with it. The end of a connection moves those counters too, so a
 * waiter is released whether or not its line went out. Stopping uses the same wake, followed by a
 * join.
 */
#include "stand_in_player/control_server.h"

#include "net/listening.h"
#include "net/socket_errors.h"
#include "player/player_contract.h"
#include "stand_in_player/command_reply.h"
#include "stand_in_player/line_framer.h"
#include "stand_in_player/text_format.h"
#include "stand_in_player/thread_guard.h"

#include <chrono>
#include <stdexcept>
#include <utility>

namespace stand_in {

namespace {

constexpr const char* kDropped = "tcp client dropped";
// How much of a huge line the log shows.
constexpr std::size_t kShownBytes = 200;
// How often a connection's wait looks whether another client waits.
constexpr int kBacklogLookMs = 250;

std::string Endpoint(std::uint16_t port) {
  return std::string(player::TCP_CONTROL_HOST) + ":" + std::to_string(port);
}

}  // namespace

std::string ListenFailure(std::uint16_t port, int error) {
  const std::string code = "error " + std::to_string(error);
  // A port that is taken: plainly, or by a listener that holds it exclusively.
  if (error == net::wsa::kAddressInUse || error == net::wsa::kAccessDenied) {
    return "tcp cannot listen: " + Endpoint(port) + " is already in use (" + code +
           "), most likely by a stand-in left running or by the player; close it (under Wine: "
           "wineserver -k with its WINEPREFIX) and start again";
  }
  return "tcp cannot listen on " + Endpoint(port) + ": " + code;
}

ControlServer::ControlServer(EventLog& log, std::function<void(bool connected)> connectionChanged)
    : log_(log), connectionChanged_(std::move(connectionChanged)) {}

bool ControlServer::Start(std::uint16_t port) {
  const net::Listening listening = net::ListenOnLoopback(port);
  if (listening.socket == net::kNoSocket) {
    log_.Add(ListenFailure(port, listening.error));
    return false;
  }
  listener_ = net::Socket(listening.socket);
  // Listener and wake socket are both in place before the thread starts, since it uses them
  // without a lock.
  wake_ = net::Socket(net::OpenWakeSocket());
  if (!wake_) {
    log_.Add("tcp cannot start: no socket to wake the server's thread");
    listener_.Close();
    return false;
  }
  port_ = net::LocalPort(listener_.Handle());
  log_.Add("tcp listening on " + Endpoint(port_));
  thread_ = std::thread([this] {
    RunGuarded(log_, "tcp server thread", [this] { Run(); });
    // Whatever ended the thread, nobody may go on waiting for it.
    EndConnection();
  });
  return true;
}

// The flag is set before the wake: the other way round, the thread could drain the wake, find the
// flag unset and go back to a wait that nothing ends. Must not run on the server's thread, for
// instance from connectionChanged_, because a thread cannot join itself.
void ControlServer::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  if (wake_) net::SendWake(wake_.Handle());
  if (thread_.joinable()) thread_.join();
}

void ControlServer::Run() {
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    // A stop that comes after the look above wakes this wait.
    const net::WaitResult wait = net::WaitReadable(listener_.Handle(), wake_.Handle(), -1);
    if (wait.woken) net::DrainWakes(wake_.Handle());
    if (wait.error != 0) {
      throw std::runtime_error("waiting for a connection failed: error " +
                               std::to_string(wait.error));
    }
    if (wait.readable) {
      net::Socket client(net::AcceptConnection(listener_.Handle()));
      // Serve returns once the connection has ended, so the next client stays in the listen
      // backlog until then.
      if (client) Serve(std::move(client));
    }
  }
}

void ControlServer::Serve(net::Socket client) {
  // Nothing on this connection waits inside a call: reads come after the
  // wait says there is something, and a send waits in SendLine, within its
  // limit.
  net::SetNonBlocking(client.Handle(), true);
  log_.Add("tcp connected from port " + std::to_string(net::PeerPort(client.Handle())));
  {
    std::lock_guard lock(mutex_);
    connected_ = true;
    closeRequested_ = false;
  }
  connectionChanged_(true);

  // This text stands when our side ends the connection: a stop, a close request, "bye" or a line
  // that is too long. The other ways out replace it.
  std::string end = "tcp closed by the player";
  LineFramer framer(player::kMaxCommandLineBytes);
  bool open = SendLine(client, GreetingLine());
  if (!open) end = kDropped;
  bool waitingClientTold = false;
  while (open) {
    const net::WaitResult wait = net::WaitReadable(client.Handle(), wake_.Handle(), kBacklogLookMs);
    // Drained before the requests are looked at. A request that comes after the drain leaves its
    // wake for the next wait; with the order reversed, that wake could be swallowed and the
    // request would sit until the wait runs out.
    if (wait.woken) net::DrainWakes(wake_.Handle());
    if (!DoRequests(client, end)) break;
    // A limit of 0 makes this a look without waiting. The flag keeps the message to one for each
    // connection, although the loop comes by here at least every 250 ms.
    if (!waitingClientTold && net::WaitReadable(listener_.Handle(), net::kNoSocket, 0).readable) {
      waitingClientTold = true;
      log_.Add(
          "tcp another client waits in the backlog: one client at a time, it is served "
          "when this connection ends");
    }
    if (wait.error != 0) {
      end = "tcp wait failed: error " + std::to_string(wait.error);
      break;
    }
    if (!wait.readable) continue;
    char buffer[4096];
    const net::IoResult received = net::Receive(client.Handle(), buffer, sizeof buffer);
    if (received.error != 0 || received.count == 0) {
      end = ClientEnd(client, received.error);
      break;
    }
    open = Answer(client, framer.Feed(std::string_view(buffer, received.count)), end);
    if (open && framer.OverLimit()) {
      log_.Add("tcp line longer than " + std::to_string(player::kMaxCommandLineBytes) + " bytes " +
               QuotedHead(framer.Pending(), kShownBytes) + ": closing the connection");
      open = false;
    }
  }

  // A line over the limit has been logged above, so just a short remainder without its line end is
  // told here.
  if (!framer.OverLimit() && !framer.Pending().empty()) {
    log_.Add("tcp unfinished line dropped " + QuotedHead(framer.Pending(), kShownBytes));
  }
  // Our FIN first, so that the client reads an orderly end of stream.
  net::ShutdownSend(client.Handle());
  client.Close();
  // The end is told before the connection ends for the steps: what a step
  // prints once it finds the client gone (tcp-close, tcp-say) comes after it.
  log_.Add(end);
  EndConnection();
}

bool EndedInReset(const net::Socket& client, int error) {
  // Under Wine a reset reads as the end of the stream; a send of nothing
  // then fails with the reset, and sends nothing to a client that only
  // ended its own direction.
  if (error == 0) error = net::Send(client.Handle(), "", 0).error;
  return error == net::wsa::kConnectionReset;
}

// The reset is tested first because it can arrive with error 0, which would otherwise read as an
// orderly close.
std::string ControlServer::ClientEnd(const net::Socket& client, int error) {
  if (EndedInReset(client, error)) return "tcp connection reset by the client";
  if (error == 0) return "tcp closed by the client";
  return "tcp receive failed: error " + std::to_string(error);
}

// Counts complete lines and passes over lone line feeds, which are not answered in any case.
// Nothing is logged when "bye" was the last line.
void ControlServer::LogUnanswered(std::vector<Framed>::const_iterator from,
                                  std::vector<Framed>::const_iterator to) {
  std::size_t count = 0;
  const std::string* first = nullptr;
  for (; from != to; ++from) {
    if (from->kind != Framed::Kind::Line) continue;
    if (first == nullptr) first = &from->text;
    ++count;
  }
  if (count > 0) {
    log_.Add("tcp " + std::to_string(count) + " line(s) after \"bye\" not answered, the first " +
             QuotedHead(*first, kShownBytes));
  }
}

// Returns false when the connection is to end. `end` changes just for a failed send; after "bye"
// the caller's text stays. Lines that came in the same read after "bye" are logged, not answered.
bool ControlServer::Answer(const net::Socket& client, const std::vector<Framed>& found,
                           std::string& end) {
  for (auto item = found.begin(); item != found.end(); ++item) {
    if (item->kind == Framed::Kind::LoneLineFeed) {
      log_.Add("tcp line ended by LF alone " + QuotedHead(item->text, kShownBytes) +
               ": not answered, the player ends a line only at CR LF (\"\\r\\n\"); the LF "
               "stays part of the line");
      continue;
    }
    log_.Add("tcp recv " + Quoted(item->text));
    const Reply reply = ReplyTo(item->text);
    const bool sent = SendLine(client, reply.line);
    if (reply.close) LogUnanswered(item + 1, found.end());
    if (!sent) end = kDropped;
    if (!sent || reply.close) return false;
  }
  return true;
}

// Sends the queued lines one by one and returns false when the connection is to end. The lock is
// released around SendLine, which may wait for a slow client while other threads need the mutex.
bool ControlServer::DoRequests(const net::Socket& client, std::string& end) {
  for (;;) {
    std::string line;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return false;
      // A close request counts once the outbox is empty, so lines queued before it still go out.
      if (outbox_.empty()) return !closeRequested_;
      line = std::move(outbox_.front());
      outbox_.pop_front();
    }
    const bool sent = SendLine(client, line);
    {
      std::lock_guard lock(mutex_);
      // Counted even if the send failed: the thread waiting in Say needs to know that its line was
      // dealt with, not that it arrived.
      ++linesHandled_;
    }
    handled_.notify_all();
    if (!sent) {
      end = kDropped;
      return false;
    }
  }
}

bool ControlServer::SendLine(const net::Socket& client, std::string_view text) {
  using Clock = std::chrono::steady_clock;
  log_.Add("tcp send " + Quoted(text));
  const std::string bytes = std::string(text) + std::string(player::kLineEnd);
  // The limit is kept here rather than by the system's send time-out: under
  // Wine a blocking send was seen to wait far past it.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(player::kLineSendMs);
  // A send may take part of the bytes, so the loop goes on from where it stopped. The deadline
  // covers the whole line and is not renewed for each part.
  for (std::size_t sent = 0; sent < bytes.size();) {
    const net::IoResult result =
        net::Send(client.Handle(), bytes.data() + sent, bytes.size() - sent);
    if (result.error == net::wsa::kWouldBlock) {
      // Rounded up, so 0.4 ms left still gives a wait of 1 ms instead of counting as expired. The
      // loop then tries the send again, whatever the wait returned.
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left > 0) {
        net::WaitWritable(client.Handle(), static_cast<int>(left));
        continue;
      }
      log_.Add("tcp send failed: the line did not go out within " +
               std::to_string(player::kLineSendMs) + " ms (error " +
               std::to_string(net::wsa::kTimedOut) + "); the client does not read and is dropped");
      return false;
    }
    if (result.error != 0) {
      log_.Add("tcp send failed: error " + std::to_string(result.error) +
               "; the client is dropped");
      return false;
    }
    sent += result.count;
  }
  return true;
}

// Runs after each connection and once more when the thread ends. On a second call `connected_` is
// already false, so the end is not counted or reported twice.
void ControlServer::EndConnection() {
  bool wasConnected = false;
  {
    std::lock_guard lock(mutex_);
    wasConnected = std::exchange(connected_, false);
    if (wasConnected) ++connectionsEnded_;
    closeRequested_ = false;
    outbox_.clear();
    // The discarded lines count as handled, which releases the threads waiting for them in Say.
    linesHandled_ = linesQueued_;
  }
  handled_.notify_all();
  // Called after the lock is released, so the callback does not run under the mutex. A thread
  // waiting in Close may go on before the callback has run.
  if (wasConnected) connectionChanged_(false);
}

// Blocks until the line was dealt with or the connection ended, and does not tell which. On the
// server's thread it would wait for itself.
void ControlServer::Say(std::string_view text) {
  std::unique_lock lock(mutex_);
  if (!connected_) {
    lock.unlock();
    log_.Add("tcp-say: no TCP client connected");
    return;
  }
  outbox_.emplace_back(text);
  // The ticket is the line's place in the count: with 4 lines queued so far it is 5, and the wait
  // ends when linesHandled_ reaches 5. The wait gives up the mutex, which the server thread needs
  // to fetch the line.
  const std::uint64_t ticket = ++linesQueued_;
  net::SendWake(wake_.Handle());
  handled_.wait(lock, [&] { return linesHandled_ >= ticket; });
}

void ControlServer::Close() {
  std::unique_lock lock(mutex_);
  if (!connected_) {
    lock.unlock();
    log_.Add("tcp-close: no TCP client connected");
    return;
  }
  closeRequested_ = true;
  // Waits for the count to rise rather than for `connected_` to become false: a new client may
  // connect before this thread wakes, and the flag would then be true again.
  const std::uint64_t ended = connectionsEnded_;
  net::SendWake(wake_.Handle());
  handled_.wait(lock, [&] { return connectionsEnded_ > ended; });
}

}  // namespace stand_in
