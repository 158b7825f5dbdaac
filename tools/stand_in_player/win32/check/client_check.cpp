/*
 * Leads one session with a client and fills a SessionFacts as it goes. Run takes the window side
 * first and the TCP side after it, whether or not a registration came; without a first connection
 * the second is not tried. A typical step gives a cue, waits up to a deadline and stores how it
 * ended as a StepEnd. The commands of both connections are gathered in order and also split into
 * the typed command's and the seek bar's.
 */
#include "stand_in_player/win32/check/client_check.h"

#include "player/player_contract.h"
#include "stand_in_player/check/grading.h"
#include "stand_in_player/check/grading_text.h"
#include "stand_in_player/text_format.h"
#include "stand_in_player/win32/check/notification_probe.h"

#include <algorithm>

namespace stand_in::check {

namespace {

using std::chrono::milliseconds;

// How long a line under way may go without a byte before the check takes it
// as unfinished and goes on.
constexpr milliseconds kUnfinishedLine{1000};
// A cue's commands are taken until none has come for this long: the typed
// command's, so that a second copy of it counts as the cue's too, and the
// seek bar's.
constexpr milliseconds kCueQuiet{500};
constexpr milliseconds kGreetingLimit{1000};
constexpr milliseconds kCloseLimit{player::kCloseAfterPlayerMs};
// The lines that the player sends just before the disconnect cue, and then
// on while the client disconnects: a client that closes its socket with
// them unread ends the connection in a reset.
constexpr std::size_t kLinesBeforeDisconnect = 200;
constexpr char kWhileDisconnecting[] = "a line that the player sends while the client disconnects";

constexpr char kGreeting[] = "Tesk Player stand-in: checking your client";

std::string ArrivalText(Arrival arrival) {
  switch (arrival) {
    case Arrival::Sent:
      return "sent";
    case Arrival::SentWithoutWaiting:
      return "sent without waiting";
    case Arrival::Posted:
      return "posted";
  }
  return "";
}

// Only a found window goes without the mark, so a caption naming the check's own window is noted
// as "(no such window)" too.
std::string RegistrationNote(std::size_t number, const Registration& registration) {
  return "registration " + std::to_string(number) + ": " + ArrivalText(registration.arrival) +
         ", lParam " + std::to_string(registration.lParam) + ", caption " +
         Quoted(registration.caption) +
         (registration.window == CaptionWindow::Found ? "" : " (no such window)");
}

// The lines of one step that the notes show; a client that floods shows
// these and a count.
constexpr std::size_t kNotedLines = 20;

std::string LineNote(const Command& command) {
  std::string end;
  switch (command.end) {
    case LineEnd::CrLf:
      end = "CR LF";
      break;
    case LineEnd::LfAlone:
      end = "LF alone";
      break;
    case LineEnd::CrAlone:
      end = "CR alone";
      break;
    case LineEnd::NoneBeforeClose:
      end = "no line end";
      break;
  }
  // At most 40 bytes of the line are shown, with its full size after them when it is longer.
  return "received " + QuotedHead(command.text, 40) + " (" + end + ")";
}

void Append(std::vector<Command>& to, const std::vector<Command>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

// The window is made after the listener because the class declares them in that order; swapping
// the members would take the window before the port.
ClientCheck::ClientCheck(const CheckSettings& settings)
    : settings_(settings), listener_(settings.port) {}

SessionFacts ClientCheck::Run(const CheckEvents& events) {
  // Just a pointer is kept, and the steps below call through it, so `events` must last until Run
  // returns.
  events_ = &events;
  SessionFacts facts;
  facts.waitSeconds = std::chrono::duration<double>(settings_.wait).count();
  RunWindowSide(facts);
  RunTcpSide(facts);
  return facts;
}

void ClientCheck::RunWindowSide(SessionFacts& facts) {
  events_->cue(Cue::Register);
  // The count runs from the window's creation, so a registration that came before the cue
  // satisfies the wait at once. The same holds for the second.
  if (window_.WaitForRegistrations(1, WaitEnd())) {
    events_->note(RegistrationNote(1, window_.Registrations().front()));
    events_->cue(Cue::RegisterAgain);
    if (window_.WaitForRegistrations(2, WaitEnd())) {
      facts.secondRegistration = StepEnd::Came;
      // Index 1 exists because the wait saw two registrations and the list never shrinks.
      events_->note(RegistrationNote(2, window_.Registrations()[1]));
    } else {
      facts.secondRegistration = StepEnd::NothingCame;
    }
  } else {
    facts.secondRegistration = StepEnd::NoRegistration;
  }
  // Also holds extra registrations that came up to now, but not those that arrive during the
  // notifications.
  facts.registrations = window_.Registrations();

  const HWND client = window_.Target();
  // Also the case when registrations came but none named another window.
  if (client == nullptr) {
    facts.notified = StepEnd::NoRegistration;
    return;
  }
  events_->note("notifications: the " + std::to_string(player::kNotifications.size()) +
                " codes sent, then posted, then odd ones");
  facts.notifications = ProbeNotifications(client);
  facts.notified = StepEnd::Came;
}

void ClientCheck::RunTcpSide(SessionFacts& facts) {
  events_->cue(Cue::Connect);
  std::unique_ptr<ClientConnection> first = listener_.Accept(WaitEnd());
  if (!first) {
    facts.connected = StepEnd::NothingCame;
    return;
  }
  facts.connected = StepEnd::Came;
  RunFirstConnection(*first, facts);
  // Let go before the cue, so that the first connection is not still held here while the user
  // connects again.
  first.reset();

  events_->cue(Cue::ConnectAgain);
  const std::unique_ptr<ClientConnection> second = listener_.Accept(WaitEnd());
  if (!second) {
    facts.reconnected = StepEnd::NothingCame;
    return;
  }
  facts.reconnected = StepEnd::Came;
  RunSecondConnection(*second, facts);
}

// Goes through the steps in order, checking before each whether the client has closed; a skipped
// step leaves its facts as they were. The command counts taken before the two cues mark where
// their lines begin.
void ClientCheck::RunFirstConnection(ClientConnection& connection, SessionFacts& facts) {
  facts.peer = connection.From();
  events_->note("connected from port " + std::to_string(facts.peer.port));
  connection.SendLine(kGreeting, kGreetingLimit);

  // Lines that came before this point go to facts.commands alone, not to the typed ones.
  const std::size_t typedFrom = connection.CommandCount();
  if (!connection.ClientClosed()) {
    events_->cue(Cue::TypeCommand);
    facts.typed = connection.WaitForCommand(typedFrom, kUnfinishedLine, WaitEnd());
    // The deadline keeps a client that never falls quiet from holding up the check.
    if (facts.typed == StepEnd::Came) connection.WaitForQuiet(kCueQuiet, WaitEnd());
    NoteLines(connection, typedFrom);
  }
  // Taken even when the typed step was skipped, since it also marks the end of the typed commands.
  const std::size_t seekFrom = connection.CommandCount();
  if (!connection.ClientClosed()) {
    events_->cue(Cue::MoveSeekBar);
    facts.seek = connection.WaitForCommand(seekFrom, kUnfinishedLine, WaitEnd());
    if (facts.seek == StepEnd::Came) connection.WaitForQuiet(kCueQuiet, WaitEnd());
    NoteLines(connection, seekFrom);
  }

  if (!connection.ClientClosed()) {
    events_->note("the player sends a burst of lines, long ones for " +
                  wording::Grouped(kBurstMinBytes) + " bytes and " +
                  wording::Duration(static_cast<double>(kBurstFill.count())) + " at least, then " +
                  wording::Grouped(kBurstShortLines) + " short ones");
    // Says that the burst was run, even if it stopped partway; burstFacts tells how far it got.
    facts.burst = StepEnd::Came;
    facts.burstFacts = connection.SendBurst();
    events_->note(facts.burstFacts.stop == Burst::Stop::None
                      ? "burst: every line sent"
                      : "burst: stopped after " + std::to_string(facts.burstFacts.linesSent) +
                            " lines");
  }
  if (!connection.ClientClosed()) {
    events_->note("the player sends " + std::to_string(kLinesBeforeDisconnect) +
                  " lines, and more while the client disconnects");
    for (std::size_t i = 0; i < kLinesBeforeDisconnect && !connection.ClientClosed(); ++i) {
      // A failed send ends just this loop; the cue and the wait for the client's close still
      // follow.
      if (connection.SendLine(kWhileDisconnecting, milliseconds(player::kLineSendMs)).error != 0) {
        break;
      }
    }
    events_->cue(Cue::Disconnect);
    // Goes on sending the line while it waits, so the client has to close with data still coming
    // in.
    if (connection.WaitForClientCloseSending(kWhileDisconnecting, WaitEnd())) {
      facts.disconnected = StepEnd::Came;
      facts.disconnectReset = connection.ResetByClient();
      events_->note(facts.disconnectReset ? "the client reset the connection"
                                          : "the client ended the connection in order");
    } else {
      facts.disconnected = StepEnd::NothingCame;
      events_->note("the client did not close the connection; the player closes it");
    }
  }

  // One copy serves the whole list and both parts, so they agree even if another line arrives
  // meanwhile.
  const std::vector<Command> commands = connection.CommandsFrom(0);
  facts.commands = commands;
  const auto at = [&](std::size_t index) {
    // Capped at the end of the list, so an index can never give an iterator past it.
    return commands.begin() + static_cast<std::ptrdiff_t>(std::min(index, commands.size()));
  };
  facts.typedCommands.assign(at(typedFrom), at(seekFrom));
  // Runs to the end, so lines received during the burst and the disconnect count as the seek
  // bar's. With typedFrom 1 and seekFrom 3, commands 1 and 2 are typed and those from 3 on are the
  // seek bar's.
  facts.seekCommands.assign(at(seekFrom), commands.end());
}

void ClientCheck::NoteLines(const ClientConnection& connection, std::size_t from) {
  const std::vector<Command> received = connection.CommandsFrom(from);
  for (std::size_t i = 0; i < std::min(received.size(), kNotedLines); ++i) {
    events_->note(LineNote(received[i]));
  }
  // With 25 lines received, 20 are noted and then "and 5 lines more".
  if (received.size() > kNotedLines) {
    events_->note("and " + std::to_string(received.size() - kNotedLines) + " lines more");
  }
}

void ClientCheck::RunSecondConnection(ClientConnection& connection, SessionFacts& facts) {
  events_->note("connected again from port " + std::to_string(connection.From().port));
  connection.SendLine(kGreeting, kGreetingLimit);
  events_->note("the player closes the connection");
  // Read before closing, so both the limit and closeMs count from the start of the close.
  const Clock::time_point closedAt = Clock::now();
  connection.CloseOurSide();
  facts.closed = StepEnd::Came;
  facts.clientClosed = connection.WaitForClientClose(closedAt + kCloseLimit);
  // When the client stays open, this is the time waited rather than the time of a close.
  facts.closeMs = MsSince(closedAt);
  events_->note(facts.clientClosed ? "the client closed its side"
                                   : "the client's side is still open");

  // Whatever the client sends now is graded as the seek bar's.
  const std::vector<Command> commands = connection.CommandsFrom(0);
  // Appended, where the first connection assigns its lists; run the other way round, that would
  // wipe these.
  Append(facts.commands, commands);
  Append(facts.seekCommands, commands);
}

}  // namespace stand_in::check
