// The player's TCP side in a client check: a listener on the loopback, and
// for each client that connects a connection whose own thread splits the
// client's bytes into command lines while the check sends. Every send and
// every wait has a limit, so a client that does not read, floods or goes
// away is graded and never holds the check up.
#pragma once

#include "net/socket.h"
#include "stand_in_player/check/command_lines.h"
#include "stand_in_player/check/session_clock.h"
#include "stand_in_player/check/session_facts.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace stand_in::check {

// How much the player keeps unsent for a client before a send waits: the
// burst is many times this, so a client that does not read stops it.
inline constexpr int kSendBufferBytes = 65536;
// The burst: long lines, well inside the longest that a client takes, for
// at least kBurstMinBytes, and on until kBurstFill has passed with no line's
// send waiting longer than kBurstSlowSendMs; then kBurstShortLines short
// ones. A client whose reader stops leaves every buffer between the two
// programs full, and a send then waits past its limit: kBurstMinBytes is
// more than a system grows a reader's buffers to (Linux: 6 MB at most by
// default), so the long lines outlast a reader that stops early, however
// slowly a busy machine sends them, and the pause after each slow send
// catches one that stops later, up to kBurstMaxBytes. (A receiver that does
// not read may still take a little more now and then, as its system packs
// what it holds, so that a send waits long and still goes out: the long
// lines go on until that is used up too.)
inline constexpr std::size_t kBurstLongLineBytes = 16000;
inline constexpr std::uint64_t kBurstMinBytes = std::uint64_t{8} << 20;
inline constexpr std::chrono::milliseconds kBurstFill{1000};
inline constexpr double kBurstSlowSendMs = 200;
inline constexpr std::uint64_t kBurstMaxBytes = std::uint64_t{32} << 20;
inline constexpr std::size_t kBurstShortLines = 1900;
// How often a line goes to a client that is closing.
inline constexpr std::chrono::milliseconds kWhileClosingPace{5};
// Command lines kept per connection; a client that floods is graded on these.
inline constexpr std::size_t kKeptCommands = 10000;

class ClientConnection {
 public:
  struct Sent {
    int error = 0;        // 0: the line went out; 10060: not within the limit
    double waitedMs = 0;  // how long the send took
  };

  explicit ClientConnection(net::Socket socket);
  // Stops the reading thread and closes the socket.
  ~ClientConnection();
  ClientConnection(const ClientConnection&) = delete;
  ClientConnection& operator=(const ClientConnection&) = delete;

  Peer From() const { return peer_; }

  // The text and CR LF, all out within `limit`.
  Sent SendLine(std::string_view text, std::chrono::milliseconds limit);
  // The burst, each line within the contract's limit; stops at the first
  // that fails or when the client closes.
  Burst SendBurst();
  // Our side's end of the stream; the client may still send.
  void CloseOurSide();

  std::size_t CommandCount() const;
  std::vector<Command> CommandsFrom(std::size_t index) const;
  // Until a command line past the first `count` has come (Came), a line under
  // way has had no byte for `quiet` (Unfinished), the client has closed
  // (NoConnection) or the deadline (NothingCame).
  StepEnd WaitForCommand(std::size_t count, std::chrono::milliseconds quiet,
                         Clock::time_point deadline);
  // Until no byte has come for `quiet`, the client closed or the deadline.
  void WaitForQuiet(std::chrono::milliseconds quiet, Clock::time_point deadline);
  // Until the client has closed its side (or reset the connection); false at
  // the deadline.
  bool WaitForClientClose(Clock::time_point deadline);
  // The same, sending the text as a line every few milliseconds meanwhile:
  // a client that closes without reading what has come ends in a reset.
  bool WaitForClientCloseSending(std::string_view text, Clock::time_point deadline);
  bool ClientClosed() const;
  // Whether the client's end, once it has come, was a reset.
  bool ResetByClient() const;

 private:
  void Read();
  void Ended();
  // Under the lock.
  void Keep(Command command);

  net::Socket socket_;
  net::Socket wake_;
  Peer peer_;
  std::thread reader_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  CommandLines lines_;
  std::vector<Command> commands_;
  std::size_t commandCount_ = 0;
  Clock::time_point lastBytes_;
  bool closed_ = false;
  bool reset_ = false;
};

class ClientListener {
 public:
  // Listens on 127.0.0.1 at `port` (0: one of the system's choice); throws
  // std::runtime_error saying why when it cannot.
  explicit ClientListener(std::uint16_t port);
  std::uint16_t Port() const { return port_; }
  // The next client that connects before the deadline, or nothing.
  std::unique_ptr<ClientConnection> Accept(Clock::time_point deadline);

 private:
  net::Socket listener_;
  std::uint16_t port_ = 0;
};

}  // namespace stand_in::check
