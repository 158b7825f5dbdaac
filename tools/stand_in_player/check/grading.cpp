#include "stand_in_player/check/grading.h"

#include "player/player_contract.h"
#include "stand_in_player/check/cue.h"
#include "stand_in_player/text_format.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace stand_in::check {

namespace {

CheckResult Pass(CheckId id, std::string detail = {}) {
  return {id, Verdict::Pass, std::move(detail)};
}
CheckResult Fail(CheckId id, std::string detail) { return {id, Verdict::Fail, std::move(detail)}; }
CheckResult Skipped(CheckId id, std::string why) { return {id, Verdict::Skipped, std::move(why)}; }

// 2000 as "2,000".
std::string Grouped(std::uint64_t number) {
  const std::string digits = std::to_string(number);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

// A time in milliseconds as people read it: "0.4 ms", "91 ms", "1.4 s".
std::string Duration(double ms) {
  char text[32];
  if (ms < 10) {
    std::snprintf(text, sizeof text, "%.1f ms", ms);
  } else if (ms < 1000) {
    std::snprintf(text, sizeof text, "%.0f ms", ms);
  } else {
    std::snprintf(text, sizeof text, "%.1f s", ms / 1000);
  }
  return text;
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", seconds);
  return text;
}

// "1", "1 and 2", "1, 2 and 3".
std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

std::string NothingCame(const SessionFacts& facts, std::string_view what, Cue cue) {
  return std::string(what) + " came within " + Seconds(facts.waitSeconds) + " of the cue \"" +
         std::string(CueText(cue)) + "\"";
}

// Why a step that needs the first connection did not run, or waited in vain.
std::string ConnectionStepSkipped(const SessionFacts& facts, StepEnd end,
                                  const std::vector<Command>& lines, Cue cue) {
  const std::string after = " the cue \"" + std::string(CueText(cue)) + "\"";
  switch (end) {
    case StepEnd::Came:
      // Only a client that floods gets here.
      if (lines.empty()) return "the client had sent more lines before" + after + " than are kept";
      break;
    case StepEnd::NothingCame:
      return NothingCame(facts, "no command line", cue);
    case StepEnd::Unfinished:
      return "bytes came after" + after + ", but no line end after them";
    case StepEnd::NoRegistration:
    case StepEnd::NoConnection:
      if (facts.connected != StepEnd::Came) return "the client never connected";
      break;
  }
  return "the client had closed its connection before" + after;
}

// The numbers of the registrations for which `bad` holds: "1 and 2".
std::vector<std::string> Numbers(const std::vector<Registration>& registrations,
                                 const std::function<bool(const Registration&)>& bad) {
  std::vector<std::string> numbers;
  for (std::size_t i = 0; i < registrations.size(); ++i) {
    if (bad(registrations[i])) numbers.push_back(std::to_string(i + 1));
  }
  return numbers;
}

std::string RegistrationWord(const std::vector<std::string>& numbers) {
  return (numbers.size() == 1 ? "registration " : "registrations ") + Listed(numbers);
}

CheckResult GradeSent(const SessionFacts& facts) {
  const auto& registrations = facts.registrations;
  const auto posted =
      Numbers(registrations, [](const Registration& r) { return r.arrival == Arrival::Posted; });
  const auto unwaited = Numbers(registrations, [](const Registration& r) {
    return r.arrival == Arrival::SentWithoutWaiting;
  });
  std::vector<std::string> seen;
  if (!posted.empty()) seen.push_back(RegistrationWord(posted) + " posted");
  if (!unwaited.empty()) {
    seen.push_back(RegistrationWord(unwaited) +
                   " sent without waiting (SendNotifyMessage or SendMessageCallback)");
  }
  if (!seen.empty()) {
    return Fail(CheckId::RegistrationSent,
                Listed(seen) +
                    "; the registration goes by SendMessage, which returns once the player has "
                    "handled it");
  }
  return Pass(CheckId::RegistrationSent, std::to_string(registrations.size()) + " sent");
}

// What is wrong with one registration's wParam and caption, if anything.
std::optional<std::string> CaptionFault(const Registration& registration) {
  if (registration.wParam > 0xFFFF) {
    return "wParam " + Hex(registration.wParam) +
           " has bits above bit 15 set; bits 0-15 hold the atom, the rest are zero";
  }
  if (registration.caption.empty()) {
    return "wParam " + Hex(registration.wParam) + " named no atom";
  }
  if (registration.window == CaptionWindow::Player) {
    return "the atom held " + Quoted(registration.caption) + ", the player's own title";
  }
  if (registration.window == CaptionWindow::Missing) {
    return "the atom held " + Quoted(registration.caption) + ", the caption of no top-level window";
  }
  return std::nullopt;
}

CheckResult GradeCaption(const SessionFacts& facts) {
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < facts.registrations.size(); ++i) {
    if (const auto fault = CaptionFault(facts.registrations[i])) {
      faults.push_back("registration " + std::to_string(i + 1) + ": " + *fault);
    }
  }
  if (!faults.empty()) {
    std::string detail;
    for (const std::string& fault : faults) detail += fault + "; ";
    return Fail(CheckId::RegistrationCaption,
                detail +
                    "the atom holds the caption of the client's main window, which takes the "
                    "notifications");
  }
  return Pass(CheckId::RegistrationCaption, Quoted(facts.registrations.back().caption));
}

CheckResult GradeArgument(const SessionFacts& facts) {
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < facts.registrations.size(); ++i) {
    const std::int64_t lParam = facts.registrations[i].lParam;
    if (lParam != player::REGISTER_ARGUMENT) {
      seen.push_back("registration " + std::to_string(i + 1) + " had lParam " +
                     std::to_string(lParam));
    }
  }
  if (!seen.empty()) {
    return Fail(CheckId::RegistrationArgument,
                Listed(seen) + "; the contract says " + std::to_string(player::REGISTER_ARGUMENT));
  }
  return Pass(CheckId::RegistrationArgument);
}

std::vector<CheckResult> GradeRegistration(const SessionFacts& facts) {
  const CheckId ids[] = {CheckId::RegistrationSent, CheckId::RegistrationCaption,
                         CheckId::RegistrationArgument};
  std::vector<CheckResult> results;
  if (facts.registrations.empty()) {
    const std::string why = NothingCame(facts, "no registration", Cue::Register);
    for (const CheckId id : ids) results.push_back(Skipped(id, why));
  } else {
    results.push_back(GradeSent(facts));
    results.push_back(GradeCaption(facts));
    results.push_back(GradeArgument(facts));
  }
  switch (facts.secondRegistration) {
    case StepEnd::Came:
      results.push_back(Pass(CheckId::SecondRegistration));
      break;
    case StepEnd::NothingCame:
      results.push_back(Skipped(CheckId::SecondRegistration,
                                NothingCame(facts, "no second registration", Cue::RegisterAgain)));
      break;
    case StepEnd::NoRegistration:
    case StepEnd::NoConnection:
    case StepEnd::Unfinished:
      results.push_back(Skipped(CheckId::SecondRegistration, "no first registration came"));
      break;
  }
  return results;
}

std::string Delivery(const Notification& notification) {
  return "code " + std::to_string(notification.code) + (notification.posted ? " posted" : " sent");
}

CheckResult GradeReach(const NotificationFacts& facts) {
  std::vector<const Notification*> missed;
  for (const Notification& notification : facts.codes) {
    if (!notification.failure.empty()) missed.push_back(&notification);
  }
  if (!missed.empty()) {
    std::string detail = Delivery(*missed.front()) + ": " + missed.front()->failure;
    if (missed.size() > 1) detail += "; " + std::to_string(missed.size() - 1) + " more missed it";
    return Fail(CheckId::NotificationsReach,
                detail + "; the registered window takes every notification");
  }
  return Pass(CheckId::NotificationsReach, "15 sent, 15 posted");
}

CheckResult GradeAtoms(const NotificationFacts& facts) {
  std::vector<std::string> sentLeft;
  std::vector<std::string> postedLeft;
  std::size_t graded = 0;
  for (const Notification& notification : facts.codes) {
    if (!notification.atom || !notification.failure.empty()) continue;
    ++graded;
    if (notification.atomLeft) {
      (notification.posted ? postedLeft : sentLeft).push_back(std::to_string(notification.code));
    }
  }
  if (graded == 0) {
    return Skipped(CheckId::NotificationAtomsDeleted,
                   "no notification with an atom reached the window");
  }
  std::vector<std::string> seen;
  if (!sentLeft.empty()) {
    seen.push_back("the atoms of code " + Listed(sentLeft) +
                   " were still there when the send returned");
  }
  if (!postedLeft.empty()) {
    seen.push_back("the atoms of code " + Listed(postedLeft) +
                   " were still there 1 s after the post");
  }
  if (!seen.empty()) {
    return Fail(CheckId::NotificationAtomsDeleted,
                Listed(seen) + "; the client deletes each atom it receives, once it has read it");
  }
  return Pass(CheckId::NotificationAtomsDeleted, std::to_string(graded) + " atoms");
}

CheckResult GradeAnswerTime(const NotificationFacts& facts) {
  std::vector<double> times;
  const Notification* slowest = nullptr;
  const Notification* unanswered = nullptr;
  for (const Notification& notification : facts.codes) {
    if (notification.posted) continue;
    if (notification.timedOut && unanswered == nullptr) unanswered = &notification;
    if (!notification.failure.empty()) continue;
    times.push_back(notification.answerMs);
    if (slowest == nullptr || notification.answerMs > slowest->answerMs) slowest = &notification;
  }
  const std::string rule = "; the player waits for each sent notification, at most 1 s";
  if (unanswered != nullptr) {
    return Fail(CheckId::NotificationAnswerTime,
                Delivery(*unanswered) + " got no answer: " + unanswered->failure + rule);
  }
  if (times.empty()) {
    return Skipped(CheckId::NotificationAnswerTime, "no sent notification reached the window");
  }
  std::sort(times.begin(), times.end());
  const std::string figures = "median " + Duration(times[times.size() / 2]) + ", worst " +
                              Duration(slowest->answerMs) + " (code " +
                              std::to_string(slowest->code) + ")";
  if (slowest->answerMs > kAnswerLimitMs)
    return Fail(CheckId::NotificationAnswerTime, figures + rule);
  return Pass(CheckId::NotificationAnswerTime, figures);
}

CheckResult GradeProbes(const NotificationFacts& facts) {
  for (const Probe& probe : facts.probes) {
    if (!probe.failure.empty()) {
      return Fail(CheckId::OddNotifications,
                  "after " + probe.what + " the window did not answer: " + probe.failure +
                      "; a client ignores codes it does not know, reads only bits 0-15 of an "
                      "atom's lParam and takes an atom that is not there as an empty text");
    }
  }
  return Pass(CheckId::OddNotifications, std::to_string(facts.probes.size()) + " probes");
}

std::vector<CheckResult> GradeNotifications(const SessionFacts& facts) {
  if (facts.notified != StepEnd::Came) {
    const std::string why = facts.registrations.empty()
                                ? "no registration came"
                                : "no registration named a window to notify";
    std::vector<CheckResult> results;
    for (const CheckId id : {CheckId::NotificationsReach, CheckId::NotificationAtomsDeleted,
                             CheckId::NotificationAnswerTime, CheckId::OddNotifications}) {
      results.push_back(Skipped(id, why));
    }
    return results;
  }
  return {GradeReach(facts.notifications), GradeAtoms(facts.notifications),
          GradeAnswerTime(facts.notifications), GradeProbes(facts.notifications)};
}

std::string AddressText(std::uint32_t address) {
  return std::to_string(address >> 24) + "." + std::to_string(address >> 16 & 0xFF) + "." +
         std::to_string(address >> 8 & 0xFF) + "." + std::to_string(address & 0xFF);
}

CheckResult GradeLoopback(const SessionFacts& facts) {
  if (facts.connected != StepEnd::Came) {
    return Skipped(CheckId::LoopbackConnection, NothingCame(facts, "no connection", Cue::Connect) +
                                                    " (the player listens on 127.0.0.1:" +
                                                    std::to_string(player::TCP_CONTROL_PORT) +
                                                    " alone)");
  }
  const std::string from =
      "from " + AddressText(facts.peer.address) + " port " + std::to_string(facts.peer.port);
  if (facts.peer.address >> 24 != 127) {
    return Fail(CheckId::LoopbackConnection,
                from + "; the client connects from this machine to 127.0.0.1");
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
  const auto wrong = std::count_if(commands.begin(), commands.end(),
                                   [](const Command& c) { return c.end != LineEnd::CrLf; });
  if (wrong == 0) return Pass(CheckId::LinesEndInCrLf, std::to_string(commands.size()) + " lines");
  const Command& first = *std::find_if(commands.begin(), commands.end(),
                                       [](const Command& c) { return c.end != LineEnd::CrLf; });
  return Fail(CheckId::LinesEndInCrLf,
              Shown(first) + " " + EndText(first.end) + " (" + std::to_string(wrong) + " of " +
                  std::to_string(commands.size()) + " lines); every line ends in CR LF (0D 0A)");
}

CheckResult GradeLineLength(const SessionFacts& facts) {
  const Command* longest = nullptr;
  for (const Command& command : facts.commands) {
    if (longest == nullptr || command.length > longest->length) longest = &command;
  }
  const std::string seen = "the longest line held " + Grouped(longest->length) + " bytes";
  if (longest->length > kMaxLineBytes) {
    return Fail(CheckId::LineLength, seen + " (" + Shown(*longest) +
                                         "); a line holds at most 16,384 bytes before its CR LF");
  }
  return Pass(CheckId::LineLength, seen);
}

std::vector<CheckResult> GradeFraming(const SessionFacts& facts) {
  if (facts.commands.empty()) {
    const std::string why = "the client sent no command line";
    return {Skipped(CheckId::LinesEndInCrLf, why), Skipped(CheckId::LineLength, why)};
  }
  return {GradeLineEnds(facts), GradeLineLength(facts)};
}

CheckResult GradeBurst(const SessionFacts& facts) {
  if (facts.burst != StepEnd::Came) {
    if (facts.connected != StepEnd::Came) {
      return Skipped(CheckId::KeepsReading, "the client never connected");
    }
    return Skipped(CheckId::KeepsReading, "the client had closed its connection before the burst");
  }
  const Burst& burst = facts.burstFacts;
  const std::string after = "line " + Grouped(burst.linesSent + 1) + " of " + Grouped(kBurstLines) +
                            ", after " + Grouped(burst.bytesSent) + " bytes,";
  switch (burst.stop) {
    case Burst::Stop::None:
      return Pass(CheckId::KeepsReading,
                  Grouped(burst.linesSent) + " lines (" + Grouped(burst.bytesSent) + " bytes) in " +
                      Duration(burst.totalMs) + "; the longest send waited " +
                      Duration(burst.longestSendMs));
    case Burst::Stop::SendBlocked:
      return Fail(CheckId::KeepsReading,
                  after +
                      " did not go out within 1 s: the client stopped reading; a client reads "
                      "the player's lines as they come");
    case Burst::Stop::ClientClosed:
      return Fail(CheckId::KeepsReading,
                  "the client closed the connection before " + after +
                      " went out; it takes every line of up to 16,384 bytes");
    case Burst::Stop::SendFailed:
      return Fail(CheckId::KeepsReading, after + " failed with error " +
                                             std::to_string(burst.error) +
                                             "; a client keeps the connection open while it reads");
  }
  return Skipped(CheckId::KeepsReading, "");
}

CheckResult GradeReconnect(const SessionFacts& facts) {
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
  if (facts.closed != StepEnd::Came) {
    return Skipped(CheckId::ClosesAfterPlayer, "no second connection came for the player to close");
  }
  if (!facts.clientClosed) {
    return Fail(CheckId::ClosesAfterPlayer,
                "the client's side was still open 5 s after the player had closed its own; a "
                "client that reads the end of the stream closes its side");
  }
  return Pass(CheckId::ClosesAfterPlayer, "after " + Duration(facts.closeMs));
}

CheckResult GradeTyped(const SessionFacts& facts) {
  if (facts.typed != StepEnd::Came || facts.typedCommands.empty()) {
    return Skipped(
        CheckId::TypedCommand,
        ConnectionStepSkipped(facts, facts.typed, facts.typedCommands, Cue::TypeCommand));
  }
  const Command& typed = facts.typedCommands.front();
  if (typed.text != kTypedCommand || typed.length != kTypedCommand.size()) {
    return Fail(CheckId::TypedCommand,
                "the first line after the cue was " + Shown(typed) +
                    "; the text box's text goes out as it is: " + Quoted(kTypedCommand));
  }
  return Pass(CheckId::TypedCommand, Quoted(typed.text));
}

CheckResult GradeSeek(const SessionFacts& facts) {
  if (facts.seek != StepEnd::Came || facts.seekCommands.empty()) {
    return Skipped(CheckId::SeekCommands,
                   ConnectionStepSkipped(facts, facts.seek, facts.seekCommands, Cue::MoveSeekBar));
  }
  const auto& commands = facts.seekCommands;
  std::optional<std::string> firstFault;
  std::size_t faults = 0;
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
                    "); a seek command is \"5000 \" and the bar's position, 0 to 300, in "
                    "decimal");
  }
  return Pass(CheckId::SeekCommands, count);
}

}  // namespace

std::optional<std::string> SeekFault(std::string_view text) {
  const std::string_view prefix = player::SEEK_COMMAND_PREFIX;
  if (!text.starts_with(prefix)) return "not \"5000 \" and a position";
  const std::string_view digits = text.substr(prefix.size());
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return "the position is not a decimal number";
  }
  if (digits.size() > 1 && digits.front() == '0') return "the position has a leading zero";
  if (digits.size() > 3 || std::stoi(std::string(digits)) > 300) return "the position is past 300";
  return std::nullopt;
}

std::vector<CheckResult> Grade(const SessionFacts& facts) {
  std::vector<CheckResult> results = GradeRegistration(facts);
  for (CheckResult& result : GradeNotifications(facts)) results.push_back(std::move(result));
  results.push_back(GradeLoopback(facts));
  for (CheckResult& result : GradeFraming(facts)) results.push_back(std::move(result));
  results.push_back(GradeBurst(facts));
  results.push_back(GradeClose(facts));
  results.push_back(GradeReconnect(facts));
  results.push_back(GradeTyped(facts));
  results.push_back(GradeSeek(facts));
  return results;
}

}  // namespace stand_in::check
