// The checks of the TCP side: the connection, the line framing, the burst,
// the close and the reconnect, and the commands.
#include "stand_in_player/check/grading.h"

#include "player/player_contract.h"
#include "stand_in_player/check/grading_text.h"
#include "stand_in_player/text_format.h"

#include <algorithm>

namespace stand_in::check {

namespace {

using namespace wording;

// Why a step that needs the first connection did not run, or waited in vain.
std::string ConnectionStepSkipped(const SessionFacts& facts, StepEnd end,
                                  const std::vector<Command>& lines, Cue cue) {
  // Begins with a space and has no stop at its end, so that it can follow "before" or "after" in
  // the sentences below.
  const std::string after = " the cue \"" + std::string(CueText(cue)) + "\"";
  switch (end) {
    // The callers come here with Came only when lines is empty. That fits a connection whose count
    // has passed kKeptCommands: the count still rises, so WaitForCommand says Came, but
    // CommandsFrom has nothing to return from there on.
    case StepEnd::Came:
      // Only a client that floods gets here.
      if (lines.empty()) return "the client had sent more lines before" + after + " than are kept";
      break;
    case StepEnd::NothingCame:
      return NothingCame(facts, "no command line", cue);
    case StepEnd::Unfinished:
      return "bytes came after" + after + ", but no line end after them";
    // Both mean that the step was not run. facts.connected tells a client that never came from one
    // that came and left; the latter goes on to the last return.
    case StepEnd::NoRegistration:
    case StepEnd::NoConnection:
      if (facts.connected != StepEnd::Came) return "the client never connected";
      break;
  }
  return "the client had closed its connection before" + after;
}

// The address is in host byte order, so the highest byte is the first number: 0x7F000001 gives
// 127.0.0.1.
std::string AddressText(std::uint32_t address) {
  return std::to_string(address >> 24) + "." + std::to_string(address >> 16 & 0xFF) + "." +
         std::to_string(address >> 8 & 0xFF) + "." + std::to_string(address & 0xFF);
}

CheckResult GradeLoopback(const SessionFacts& facts) {
  // With no connection there is no address to judge, so the check is skipped and not failed.
  if (facts.connected != StepEnd::Came) {
    return Skipped(CheckId::LoopbackConnection, NothingCame(facts, "no connection", Cue::Connect) +
                                                    " (the player listens on 127.0.0.1:" +
                                                    std::to_string(player::TCP_CONTROL_PORT) +
                                                    " alone)");
  }
  const std::string from =
      "from " + AddressText(facts.peer.address) + " port " + std::to_string(facts.peer.port);
  // Looks at the first number alone, so any 127.x.x.x address passes, not just 127.0.0.1.
  if (facts.peer.address >> 24 != 127) {
    return Fail(CheckId::LoopbackConnection,
                from + ", an address that is not the loopback; the client connects to " +
                    player::TCP_CONTROL_HOST + " from this machine");
  }
  return Pass(CheckId::LoopbackConnection, from);
}

std::string EndText(LineEnd end) {
  switch (end) {
    case LineEnd::CrLf:
      return "ended by CR LF";
    case LineEnd::LfAlone:
      return "ended by LF alone (0A)";
    case LineEnd::CrAlone:
      return "ended by CR alone (0D)";
    case LineEnd::NoneBeforeClose:
      return "had no line end before the connection closed";
  }
  return "";
}

std::string Shown(const Command& command) { return QuotedHead(command.text, 40); }

CheckResult GradeLineEnds(const SessionFacts& facts) {
  const auto& commands = facts.commands;
  // A line cut off by the end of the connection counts as wrong too, since only CrLf is right.
  const auto wrong = std::count_if(commands.begin(), commands.end(),
                                   [](const Command& c) { return c.end != LineEnd::CrLf; });
  if (wrong == 0) return Pass(CheckId::LinesEndInCrLf, std::to_string(commands.size()) + " lines");
  // The count above was not zero, so the search finds a line and the result can be dereferenced.
  const Command& first = *std::find_if(commands.begin(), commands.end(),
                                       [](const Command& c) { return c.end != LineEnd::CrLf; });
  return Fail(CheckId::LinesEndInCrLf,
              Shown(first) + " " + EndText(first.end) + " (" + std::to_string(wrong) + " of " +
                  std::to_string(commands.size()) + " lines); every line ends in CR LF (0D 0A)");
}

// Needs at least one command, because longest stays null without any; GradeFraming sees to that.
CheckResult GradeLineLength(const SessionFacts& facts) {
  const Command* longest = nullptr;
  for (const Command& command : facts.commands) {
    // Compares length and not text.size(), which stops at kKeptCommandBytes and would make every
    // longer line look the same. Of equally long lines the first is kept.
    if (longest == nullptr || command.length > longest->length) longest = &command;
  }
  const std::string seen = "the longest line held " + Grouped(longest->length) + " bytes";
  if (longest->length > player::kMaxCommandLineBytes) {
    return Fail(CheckId::LineLength, seen + " (" + Shown(*longest) + "); the player takes " +
                                         Grouped(player::kMaxCommandLineBytes) +
                                         " bytes at most before a line's CR LF");
  }
  return Pass(CheckId::LineLength, seen);
}

std::vector<CheckResult> GradeFraming(const SessionFacts& facts) {
  // Both checks are reported even when there is nothing to judge, so the number and order of the
  // results stay the same for every session.
  if (facts.commands.empty()) {
    const std::string why = "the client sent no command line";
    return {Skipped(CheckId::LinesEndInCrLf, why), Skipped(CheckId::LineLength, why)};
  }
  return {GradeLineEnds(facts), GradeLineLength(facts)};
}

CheckResult GradeBurst(const SessionFacts& facts) {
  // Came means here that the burst was run, not that it went well; how it went is in burstFacts.
  if (facts.burst != StepEnd::Came) {
    if (facts.connected != StepEnd::Came) {
      return Skipped(CheckId::KeepsReading, "the client never connected");
    }
    return Skipped(CheckId::KeepsReading, "the client had closed its connection before the burst");
  }
  const Burst& burst = facts.burstFacts;
  const std::string after = "line " + Grouped(burst.linesSent + 1) + " of the burst, after " +
                            Grouped(burst.bytesSent) + " bytes,";
  switch (burst.stop) {
    // Passes whatever the longest wait was, as long as each line kept within its own limit; the
    // wait is only reported.
    case Burst::Stop::None:
      return Pass(CheckId::KeepsReading,
                  Grouped(burst.linesSent) + " lines (" + Grouped(burst.bytesSent) + " bytes) in " +
                      Duration(burst.totalMs) + "; the longest send waited " +
                      Duration(burst.longestSendMs));
    case Burst::Stop::SendBlocked:
      return Fail(CheckId::KeepsReading,
                  after + " did not go out within " + Duration(player::kLineSendMs) +
                      ": the client stopped reading; a client reads the player's lines as they "
                      "come");
    case Burst::Stop::ClientClosed:
      return Fail(CheckId::KeepsReading, "the client closed the connection before " + after +
                                             " went out; it takes every line of up to " +
                                             Grouped(player::kMaxPlayerLineBytes) + " bytes");
    case Burst::Stop::SendFailed:
      return Fail(CheckId::KeepsReading, after + " failed with error " +
                                             std::to_string(burst.error) +
                                             "; a client keeps the connection open while it reads");
  }
  return Skipped(CheckId::KeepsReading, "");
}

CheckResult GradeReconnect(const SessionFacts& facts) {
  // A wait in vain after the cue is worded apart from a step that was never run, and neither is a
  // failure.
  switch (facts.reconnected) {
    case StepEnd::Came:
      return Pass(CheckId::Reconnect);
    case StepEnd::NothingCame:
      return Skipped(CheckId::Reconnect, NothingCame(facts, "no connection", Cue::ConnectAgain));
    case StepEnd::NoRegistration:
    case StepEnd::NoConnection:
    case StepEnd::Unfinished:
      break;
  }
  return Skipped(CheckId::Reconnect, "the client never connected");
}

CheckResult GradeClose(const SessionFacts& facts) {
  // Without a second connection there was nothing for the player to close, so clientClosed and
  // closeMs say nothing and must not be read as a failure.
  if (facts.closed != StepEnd::Came) {
    return Skipped(CheckId::ClosesAfterPlayer, "no second connection came for the player to close");
  }
  if (!facts.clientClosed) {
    return Fail(CheckId::ClosesAfterPlayer,
                "the client's side was still open " + Duration(player::kCloseAfterPlayerMs) +
                    " after the player had closed its own; a client that reads the end of the "
                    "stream closes its side");
  }
  return Pass(CheckId::ClosesAfterPlayer, "after " + Duration(facts.closeMs));
}

CheckResult GradeTyped(const SessionFacts& facts) {
  // Came is not enough: a client past the kept number of lines has Came with no commands, and
  // front() needs one.
  if (facts.typed != StepEnd::Came || facts.typedCommands.empty()) {
    return Skipped(
        CheckId::TypedCommand,
        ConnectionStepSkipped(facts, facts.typed, facts.typedCommands, Cue::TypeCommand));
  }
  const Command& typed = facts.typedCommands.front();
  // Nothing is trimmed, so "5000 7" with a space after it fails. The line end is not judged here:
  // the right text ended by LF alone passes this check and fails GradeLineEnds.
  if (typed.text != kTypedCommand || typed.length != kTypedCommand.size()) {
    return Fail(CheckId::TypedCommand,
                "the first line after the cue was " + Shown(typed) +
                    "; the text box's text goes out as it is: " + Quoted(kTypedCommand));
  }
  return Pass(CheckId::TypedCommand, Quoted(typed.text));
}

// Judges only how many lines came between the typed cue and the seek cue. One line with the wrong
// text passes here and fails GradeTyped, so a single mistake is not reported twice.
CheckResult GradeTypedOnce(const SessionFacts& facts) {
  if (facts.typed != StepEnd::Came || facts.typedCommands.empty()) {
    return Skipped(
        CheckId::TypedOnce,
        ConnectionStepSkipped(facts, facts.typed, facts.typedCommands, Cue::TypeCommand));
  }
  const std::size_t count = facts.typedCommands.size();
  if (count > 1) {
    return Fail(CheckId::TypedOnce,
                std::to_string(count) + " lines came after the cue, the second " +
                    Shown(facts.typedCommands[1]) + "; one Enter sends the text box's text once");
  }
  return Pass(CheckId::TypedOnce);
}

CheckResult GradeEnd(const SessionFacts& facts) {
  // Came alone leaves the switch, so disconnectReset is read only when the client did end the
  // connection after the cue.
  switch (facts.disconnected) {
    case StepEnd::Came:
      break;
    case StepEnd::NothingCame:
      return Skipped(CheckId::EndsInOrder,
                     NothingCame(facts, "no close of the connection", Cue::Disconnect));
    case StepEnd::NoRegistration:
    case StepEnd::NoConnection:
    case StepEnd::Unfinished:
      return Skipped(CheckId::EndsInOrder,
                     facts.connected == StepEnd::Came
                         ? "the client had closed its connection before the cue \"" +
                               std::string(CueText(Cue::Disconnect)) + "\""
                         : "the client never connected");
  }
  // The close itself came in time; what is judged here is how it came, as a reset or as an end of
  // stream.
  if (facts.disconnectReset) {
    return Fail(CheckId::EndsInOrder,
                "the connection ended in a reset; a client ends its sending direction, reads "
                "and drops what the player has sent until the end of the stream, and only then "
                "closes its socket: a reset can make the player's system throw away the client's "
                "last commands");
  }
  return Pass(CheckId::EndsInOrder, "an orderly end of stream");
}

CheckResult GradeSeek(const SessionFacts& facts) {
  if (facts.seek != StepEnd::Came || facts.seekCommands.empty()) {
    return Skipped(CheckId::SeekCommands,
                   ConnectionStepSkipped(facts, facts.seek, facts.seekCommands, Cue::MoveSeekBar));
  }
  const auto& commands = facts.seekCommands;
  std::optional<std::string> firstFault;
  std::size_t faults = 0;
  // Goes through every command but words only the first fault: for "5000 12", "5000 -3" and "5000
  // 007" the detail shows "5000 -3" with its sign and says 2 of 3 commands.
  for (const Command& command : commands) {
    // A kept text that is cut short is too long for a seek command anyway.
    const auto fault = SeekFault(command.text);
    if (!fault) continue;
    if (!firstFault) firstFault = Shown(command) + ": " + *fault;
    ++faults;
  }
  const std::string count = std::to_string(commands.size()) + " commands";
  if (firstFault) {
    return Fail(CheckId::SeekCommands,
                *firstFault + " (" + std::to_string(faults) + " of " + count +
                    "); a seek command is " + Quoted(player::SEEK_COMMAND_PREFIX) +
                    " and the bar's position, " + std::to_string(player::kSeekMin) + " to " +
                    std::to_string(player::kSeekMax) + ", in decimal");
  }
  return Pass(CheckId::SeekCommands, count);
}

}  // namespace

// The tests run from the prefix to the value, and the first that fails gives the reason; the later
// ones rely on the earlier.
std::optional<std::string> SeekFault(std::string_view text) {
  const std::string_view prefix = player::SEEK_COMMAND_PREFIX;
  if (!text.starts_with(prefix)) return "not " + Quoted(prefix) + " and a position";
  std::string_view digits = text.substr(prefix.size());
  // Comes before the digit test, which would also turn "-3" down but with a vaguer reason. With no
  // sign let through, the position cannot be below 0.
  if (digits.starts_with('-') || digits.starts_with('+')) return "the position has a sign";
  // all_of is true for an empty range, so "5000 " with nothing after it needs its own test.
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return "the position is not a decimal number";
  }
  // A single "0" is the lowest position and passes; "00" and "007" do not.
  if (digits.size() > 1 && digits.front() == '0') return "the position has a leading zero";
  const std::string largest = std::to_string(player::kSeekMax);
  // The length is tested first, so stoi gets no more digits than the largest position has and
  // cannot throw for a number out of range. With 300 as the largest, "1000" fails by its length
  // and "301" by its value.
  if (digits.size() > largest.size() || std::stoi(std::string(digits)) > player::kSeekMax) {
    return "the position is past " + largest;
  }
  return std::nullopt;
}

std::vector<CheckResult> GradeTcpSide(const SessionFacts& facts) {
  // Each function gives its results on every path, skipped ones included, so the list holds ten
  // for any session. The order of the calls is the order in the report, which must stay that of
  // CheckId.
  std::vector<CheckResult> results = {GradeLoopback(facts)};
  for (CheckResult& result : GradeFraming(facts)) results.push_back(std::move(result));
  // Taken by value: the elements of a braced list are const and cannot be moved from, so each is
  // copied once and the copy is moved.
  for (CheckResult result :
       {GradeBurst(facts), GradeEnd(facts), GradeClose(facts), GradeReconnect(facts),
        GradeTyped(facts), GradeTypedOnce(facts), GradeSeek(facts)}) {
    results.push_back(std::move(result));
  }
  return results;
}

}  // namespace stand_in::check
