// The checks of the window-message side: the registrations and the
// notifications.
#include "stand_in_player/check/grading.h"

#include "player/player_contract.h"
#include "stand_in_player/check/grading_text.h"
#include "stand_in_player/text_format.h"

#include <algorithm>
#include <functional>

namespace stand_in::check {

namespace {

using namespace wording;

// The numbers of the registrations for which `bad` holds: "1 and 2".
std::vector<std::string> Numbers(const std::vector<Registration>& registrations,
                                 const std::function<bool(const Registration&)>& bad) {
  // Numbers count from 1, so index 0 comes out as "1". The order of the list is kept, and an empty
  // result means that no registration is bad.
  std::vector<std::string> numbers;
  for (std::size_t i = 0; i < registrations.size(); ++i) {
    if (bad(registrations[i])) numbers.push_back(std::to_string(i + 1));
  }
  return numbers;
}

// Picks the noun by the count: one number gives "registration 2", two or more give the plural.
// GradeSent calls it with lists that are not empty; an empty one would get the plural with nothing
// named.
std::string RegistrationWord(const std::vector<std::string>& numbers) {
  return (numbers.size() == 1 ? "registration " : "registrations ") + Listed(numbers);
}

// Groups the registrations by how they arrived and fails if one was posted or sent without
// waiting. Both groups go into a single detail text, so a client that mixes the two ways hears of
// both at once. A registration has one arrival and so lands in at most one group.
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
  // The first fault found is the one told, so the order of the tests matters. A value such as
  // 0x1C001 does not fit an atom's 16 bits and is turned away before its caption is looked at;
  // 0xFFFF is the largest value that passes here.
  if (registration.wParam > 0xFFFF) {
    return "wParam " + Hex(registration.wParam) +
           " has bits above bit 15 set; bits 0-15 hold the atom, the rest are zero";
  }
  // The window tests below quote the caption, so the case without a text has to be settled before
  // them.
  if (registration.caption.empty()) {
    return "wParam " + Hex(registration.wParam) + " named no atom (an atom holds 1 to " +
           std::to_string(player::kMaxAtomText) +
           " characters: a caption that is empty or longer has none)";
  }
  if (registration.window == CaptionWindow::Player) {
    return "the atom held " + Quoted(registration.caption) + ", the player's own title";
  }
  if (registration.window == CaptionWindow::Missing) {
    // The A functions turn a character outside the ANSI code page into '?'.
    const bool narrowed = registration.caption.find('?') != std::string::npos;
    // The hint is given as a possible cause, because a real title may contain a '?' too. Such a
    // title is not faulted when its window was found, since this branch is for missing windows.
    return "the atom held " + Quoted(registration.caption) +
           ", the caption of no top-level window" +
           (narrowed ? " (a '?' stands for a character outside the ANSI code page, which the "
                       "atom cannot carry: such a caption names no window)"
                     : "");
  }
  // Any other kind of window counts as good, so a new CaptionWindow value passes until a test for
  // it is added above.
  return std::nullopt;
}

// Gathers the faults of the whole list before it fails, one for each bad registration because
// CaptionFault stops at its first.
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
  // back() needs a list that is not empty; GradeRegistration returns before it calls this check
  // when nothing was registered. With several good registrations the last caption is the one
  // shown.
  return Pass(CheckId::RegistrationCaption, Quoted(facts.registrations.back().caption));
}

// Lists every registration whose lParam differs from the contract's constant, with the value it
// had. An empty list would pass with nothing looked at, so the caller has to rule that out first.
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
  return Pass(CheckId::RegistrationArgument, "lParam " + std::to_string(player::REGISTER_ARGUMENT));
}

CheckResult GradeMeanwhile(const SessionFacts& facts) {
  std::size_t probed = 0;
  for (std::size_t i = 0; i < facts.registrations.size(); ++i) {
    // Three states: no value means that no notification was tried during this registration, an
    // empty text means that it was answered, and any other text tells what went wrong. The first
    // failure ends the check.
    const std::optional<std::string>& meanwhile = facts.registrations[i].meanwhile;
    if (!meanwhile) continue;
    ++probed;
    if (!meanwhile->empty()) {
      return Fail(CheckId::RegistrationLetsNotificationsIn,
                  "during registration " + std::to_string(i + 1) +
                      " the window did not answer a notification: " + *meanwhile +
                      "; the registration's send must let messages sent to the client through "
                      "(SendMessage, or SendMessageTimeout without SMTO_BLOCK)");
    }
  }
  // Without a single probe there is nothing to judge, and a pass would claim an answer that nobody
  // saw.
  if (probed == 0) {
    return Skipped(CheckId::RegistrationLetsNotificationsIn,
                   "no registration was sent naming an existing window");
  }
  return Pass(CheckId::RegistrationLetsNotificationsIn,
              std::to_string(probed) + " notification" + (probed == 1 ? "" : "s") + " answered");
}

// Gives one result for each of the five ids, whether or not a registration came. `ids` serves the
// empty case, so a new check needs an entry there and a call below.
std::vector<CheckResult> GradeRegistration(const SessionFacts& facts) {
  const CheckId ids[] = {CheckId::RegistrationSent, CheckId::RegistrationCaption,
                         CheckId::RegistrationArgument, CheckId::SecondRegistration,
                         CheckId::RegistrationLetsNotificationsIn};
  std::vector<CheckResult> results;
  // This guard has to come first: GradeCaption reads the last registration, and GradeSent and
  // GradeArgument would pass an empty list.
  if (facts.registrations.empty()) {
    const std::string why = NothingCame(facts, "no registration", Cue::Register);
    for (const CheckId id : ids) results.push_back(Skipped(id, why));
    return results;
  }
  results.push_back(GradeSent(facts));
  results.push_back(GradeCaption(facts));
  results.push_back(GradeArgument(facts));
  // There is no default, so a new StepEnd value needs a case of its own: without one nothing would
  // be pushed here and the result for SecondRegistration would be missing.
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
  results.push_back(GradeMeanwhile(facts));
  return results;
}

// Gives for example "code 3 posted". The way of delivery is part of the name because the same code
// can come both ways.
std::string Delivery(const Notification& notification) {
  return "code " + std::to_string(notification.code) + (notification.posted ? " posted" : " sent");
}

// A notification missed the window if its failure text is not empty. The first miss is described
// and the others are counted, so three misses end in "; 2 more missed it". The pointers lead into
// facts.codes, which outlives this call.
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
  // Halving gives the right figures as long as the list holds as many sent entries as posted ones:
  // 12 entries read "6 sent, 6 posted".
  return Pass(CheckId::NotificationsReach, std::to_string(facts.codes.size() / 2) + " sent, " +
                                               std::to_string(facts.codes.size() / 2) + " posted");
}

// The codes whose atoms `fate` names, those sent and those posted.
struct AtomCodes {
  std::vector<std::string> sent;
  std::vector<std::string> posted;
  // Counts the notifications whose atoms could be judged, whether or not the fate holds. When both
  // lists are empty it tells "none at fault" from "none looked at".
  std::size_t graded = 0;
};

// `fate` points to a bool member of Notification, so one loop serves both atom checks: the caller
// picks the flag that is read from each entry.
AtomCodes CodesWhere(const NotificationFacts& facts, bool Notification::*fate) {
  AtomCodes codes;
  for (const Notification& notification : facts.codes) {
    // Without an atom there is nothing to judge, and after a failed delivery the flags say nothing
    // about how the client treats atoms.
    if (!notification.atom || !notification.failure.empty()) continue;
    ++codes.graded;
    if (notification.*fate) {
      (notification.posted ? codes.posted : codes.sent)
          .push_back(std::to_string(notification.code));
    }
  }
  return codes;
}

// Here `fate` is the wording, not the member pointer of CodesWhere. Sent and posted codes get
// separate phrases because their atoms are judged at different moments. An empty result means no
// fault.
std::vector<std::string> AtomsSeen(const AtomCodes& codes, std::string_view fate) {
  std::vector<std::string> seen;
  if (!codes.sent.empty()) {
    seen.push_back("the atoms of code " + Listed(codes.sent) + " " + std::string(fate) +
                   " when the send returned");
  }
  if (!codes.posted.empty()) {
    seen.push_back("the atoms of code " + Listed(codes.posted) + " " + std::string(fate) +
                   " once the posted ones were handled");
  }
  return seen;
}

// One check of what became of the notifications' atoms: `fate` marks the
// atoms it fails, `seen` says what was seen of them, `rule` what a client does.
CheckResult GradeAtomFate(const NotificationFacts& facts, CheckId id, bool Notification::*fate,
                          std::string_view seen, std::string_view rule) {
  const AtomCodes codes = CodesWhere(facts, fate);
  // Has to be tested before the list of faults, which would be empty as well and would read as a
  // pass with "0 atoms".
  if (codes.graded == 0) return Skipped(id, "no notification with an atom reached the window");
  const std::vector<std::string> found = AtomsSeen(codes, seen);
  if (!found.empty()) return Fail(id, Listed(found) + "; " + std::string(rule));
  return Pass(id, std::to_string(codes.graded) + " atoms");
}

CheckResult GradeAtoms(const NotificationFacts& facts) {
  return GradeAtomFate(facts, CheckId::NotificationAtomsDeleted, &Notification::atomLeft,
                       "were still there",
                       "the client deletes each atom it receives, once it has read it");
}

// The counterpart of GradeAtoms: that one finds a delete too few, this one a delete too many.
// Global atoms are reference counted, so a second delete takes away a count that the client did
// not own.
CheckResult GradeAtomsOnce(const NotificationFacts& facts) {
  return GradeAtomFate(facts, CheckId::NotificationAtomsDeletedOnce,
                       &Notification::atomDeletedTwice, "had lost the player's reference as well",
                       "the client deletes each atom once: a second delete drops a reference "
                       "that another program holds");
}

// Looks at sent notifications, since a posted one has no sender waiting for it. A time-out fails
// at once, a list without times is skipped, and otherwise the slowest answer decides; the median
// is there for information.
CheckResult GradeAnswerTime(const NotificationFacts& facts) {
  std::vector<double> times;
  const Notification* slowest = nullptr;
  const Notification* unanswered = nullptr;
  for (const Notification& notification : facts.codes) {
    if (notification.posted) continue;
    // Noted before the failure test below, which would skip a timed-out entry that carries a
    // failure text. The first one is kept.
    if (notification.timedOut && unanswered == nullptr) unanswered = &notification;
    if (!notification.failure.empty()) continue;
    times.push_back(notification.answerMs);
    if (slowest == nullptr || notification.answerMs > slowest->answerMs) slowest = &notification;
  }
  const std::string rule =
      "; the player waits for each sent notification, at most " + Duration(player::kNotifyAnswerMs);
  if (unanswered != nullptr) {
    return Fail(CheckId::NotificationAnswerTime,
                Delivery(*unanswered) + " got no answer: " + unanswered->failure + rule);
  }
  if (times.empty()) {
    return Skipped(CheckId::NotificationAnswerTime, "no sent notification reached the window");
  }
  std::sort(times.begin(), times.end());
  // Index size / 2 of the sorted times is the upper middle for an even count: 2, 5, 9 and 40 ms
  // give 9 ms. `slowest` is not null here, because it is set along with the first time and the
  // empty case has returned.
  const std::string figures = "median " + Duration(times[times.size() / 2]) + ", worst " +
                              Duration(slowest->answerMs) + " (code " +
                              std::to_string(slowest->code) + ")";
  // An answer that takes exactly the limit still passes.
  if (slowest->answerMs > player::kNotifyAnswerMs)
    return Fail(CheckId::NotificationAnswerTime, figures + rule);
  return Pass(CheckId::NotificationAnswerTime, figures);
}

// Stops at the first result other than 0. Posted messages are left out because their sender gets
// no result, and failed ones because there is no answer to read.
CheckResult GradeResults(const NotificationFacts& facts) {
  std::size_t answered = 0;
  for (const Notification& notification : facts.codes) {
    if (notification.posted || !notification.failure.empty()) continue;
    ++answered;
    if (notification.result != 0) {
      return Fail(CheckId::NotificationResult, Delivery(notification) + " returned " +
                                                   std::to_string(notification.result) +
                                                   "; a client returns 0 from every notification");
    }
  }
  if (answered == 0) {
    return Skipped(CheckId::NotificationResult, "no sent notification reached the window");
  }
  return Pass(CheckId::NotificationResult, std::to_string(answered) + " sent");
}

// Judges a probe if it carries an atom and was answered; one with a failure is left for
// GradeProbes to report. The deleted atoms are gathered, so the detail names each probe that lost
// its atom.
CheckResult GradeUnknownAtoms(const NotificationFacts& facts) {
  std::vector<std::string> deleted;
  std::size_t graded = 0;
  for (const Probe& probe : facts.probes) {
    if (!probe.carriesAtom || !probe.failure.empty()) continue;
    ++graded;
    if (probe.atomDeleted) deleted.push_back(probe.what);
  }
  if (!deleted.empty()) {
    return Fail(CheckId::UnknownCodesIgnored,
                "the atom went after " + Listed(deleted) +
                    "; a client compares all 32 bits of wParam, ignores a code it does not know "
                    "and leaves its lParam alone: it may name another program's atom");
  }
  if (graded == 0) {
    return Skipped(CheckId::UnknownCodesIgnored, "the window did not answer the probes");
  }
  return Pass(CheckId::UnknownCodesIgnored, std::to_string(graded) + " atoms left alone");
}

// Looks at probes without an atom too, and asks just whether the window still answered. The first
// failure ends the check.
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

// Returns seven results on each of its three paths: reach, then the six in `later`. That list has
// the same order as the calls at the end, so a new check belongs in both at the same place.
std::vector<CheckResult> GradeNotifications(const SessionFacts& facts) {
  const CheckId later[] = {CheckId::NotificationAtomsDeleted, CheckId::NotificationAtomsDeletedOnce,
                           CheckId::NotificationAnswerTime,   CheckId::NotificationResult,
                           CheckId::UnknownCodesIgnored,      CheckId::OddNotifications};
  std::vector<CheckResult> results;
  if (facts.notified != StepEnd::Came) {
    const std::string why = facts.registrations.empty()
                                ? "no registration came"
                                : "no registration named a window to notify";
    results.push_back(Skipped(CheckId::NotificationsReach, why));
    for (const CheckId id : later) results.push_back(Skipped(id, why));
    return results;
  }
  const NotificationFacts& notifications = facts.notifications;
  results.push_back(GradeReach(notifications));
  // What the window did after it stopped answering tells nothing of the
  // rules: the reach check has said where it stopped.
  if (notifications.stoppedAt) {
    const std::string why = "not graded: the window stopped answering at code " +
                            std::to_string(*notifications.stoppedAt);
    for (const CheckId id : later) results.push_back(Skipped(id, why));
    return results;
  }
  // A braced list is evaluated from left to right, so the checks run and report in the order
  // written. Its elements are const; taking `result` by value gives a copy that can be moved into
  // the vector.
  for (CheckResult result : {GradeAtoms(notifications), GradeAtomsOnce(notifications),
                             GradeAnswerTime(notifications), GradeResults(notifications),
                             GradeUnknownAtoms(notifications), GradeProbes(notifications)}) {
    results.push_back(std::move(result));
  }
  return results;
}

}  // namespace

// Puts the 5 registration results before the 7 of the notifications, 12 in all. The range-for
// keeps the returned vector alive during the loop, so its elements can be moved out.
std::vector<CheckResult> GradeWindowSide(const SessionFacts& facts) {
  std::vector<CheckResult> results = GradeRegistration(facts);
  for (CheckResult& result : GradeNotifications(facts)) results.push_back(std::move(result));
  return results;
}

}  // namespace stand_in::check
