// What one client check saw, step by step: the facts that the grading turns
// into verdicts. The session gathers them and judges nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stand_in::check {

// How a step of the session went.
enum class StepEnd {
  Came,            // what the step waits for came
  NothingCame,     // its cue was given, and nothing came within the wait
  NoRegistration,  // not run: no registration named a window
  NoConnection,    // not run: no TCP connection was open
  Unfinished,      // bytes came, but no line end after them
};

// How a registration reached the player's window.
enum class Arrival {
  Sent,                // SendMessage and the like: the sender waited for it
  SentWithoutWaiting,  // SendNotifyMessage or SendMessageCallback
  Posted,
};

// The window that a registration's caption names.
enum class CaptionWindow {
  Found,  // a top-level window with exactly that caption
  Missing,
  Player,  // the player's own window: the caption was the player's title
};

struct Registration {
  Arrival arrival = Arrival::Sent;
  std::uint64_t wParam = 0;
  std::int64_t lParam = 0;
  std::string caption;  // the atom's text, empty when wParam named no atom
  CaptionWindow window = CaptionWindow::Missing;
  // A notification that the player sent to that window while the
  // registration waited: nothing when none was sent (the registration was
  // not sent, or named no window), empty when it was answered, else why not.
  std::optional<std::string> meanwhile;
};

// One notification of the contract's codes, sent or posted.
struct Notification {
  std::int32_t code = 0;
  bool posted = false;
  bool atom = false;  // an atom kind, carrying a fresh atom
  // Why it did not reach the window; empty when it did.
  std::string failure;
  bool timedOut = false;    // sent, and no answer came within the send's limit
  double answerMs = 0;      // sent and answered: how long the window took
  std::int64_t result = 0;  // sent and answered: what the window returned
  // The client's reference of the atom was still there when the send
  // returned, or when the posted ones had been handled (1 s at most).
  bool atomLeft = false;
  // The atom went altogether: the client deleted it more than once.
  bool atomDeletedTwice = false;
};

// A notification outside the contract's usual values, sent to see that the
// window lives on.
struct Probe {
  std::string what;     // e.g. "unknown code 999"
  std::string failure;  // empty when the window answered
  // lParam was a fresh atom, which a client that ignores the code leaves.
  bool carriesAtom = false;
  bool atomDeleted = false;
};

struct NotificationFacts {
  // Every code sent, then every code posted; nothing is posted to a window
  // that stopped answering.
  std::vector<Notification> codes;
  std::vector<Probe> probes;  // ending with an ordinary code after the others
  // The code at which the window stopped answering (hung, or gone), if it did.
  std::optional<std::int32_t> stoppedAt;
};

// How a command line from the client ended.
enum class LineEnd {
  CrLf,
  LfAlone,
  CrAlone,
  NoneBeforeClose,  // the connection ended in the middle of the line
};

struct Command {
  std::string text;        // the first kKeptCommandBytes of the line, without its end
  std::size_t length = 0;  // the whole line's length, without its end
  LineEnd end = LineEnd::CrLf;
};

// How much of a command line the facts keep: more than any right command.
inline constexpr std::size_t kKeptCommandBytes = 256;

struct Peer {
  std::uint32_t address = 0;  // IPv4, host byte order
  std::uint16_t port = 0;
};

// The player's burst of lines, sent while the client should read.
struct Burst {
  enum class Stop {
    None,          // every line went out
    SendBlocked,   // a line did not go out within the limit
    ClientClosed,  // the client closed the connection during the burst
    SendFailed,    // a send failed otherwise (`error`)
  };
  std::size_t linesSent = 0;
  std::uint64_t bytesSent = 0;
  double longestSendMs = 0;  // the longest that one line's send waited
  double totalMs = 0;
  Stop stop = Stop::None;
  int error = 0;
};

struct SessionFacts {
  double waitSeconds = 0;  // each cue's wait

  std::vector<Registration> registrations;  // none: nothing came after the first cue
  StepEnd secondRegistration = StepEnd::NothingCame;

  StepEnd notified = StepEnd::NoRegistration;
  NotificationFacts notifications;

  StepEnd connected = StepEnd::NothingCame;
  Peer peer;
  // A step that needs the first connection says NoConnection when the client
  // had closed it before.
  StepEnd typed = StepEnd::NoConnection;
  std::vector<Command> typedCommands;  // from the typed cue to the seek cue
  StepEnd seek = StepEnd::NoConnection;
  std::vector<Command> seekCommands;  // from the seek cue to the end of the session
  StepEnd burst = StepEnd::NoConnection;
  Burst burstFacts;
  // How the client ended the first connection after the disconnect cue,
  // with the player's lines still coming.
  StepEnd disconnected = StepEnd::NoConnection;
  bool disconnectReset = false;

  StepEnd reconnected = StepEnd::NoConnection;
  StepEnd closed = StepEnd::NoConnection;
  bool clientClosed = false;  // within the limit after the player's close
  double closeMs = 0;         // how long after the player's close

  std::vector<Command> commands;  // every command line of the session, in order
};

}  // namespace stand_in::check
