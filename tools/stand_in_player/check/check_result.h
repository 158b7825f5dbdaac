// The checks of a client check, each with its verdict. Every check grades
// one rule of "Rules for a client" in docs/protocol.md, and carries that
// rule's key.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace stand_in::check {

// In the order of the report: kChecks below lists them in this order.
enum class CheckId {
  RegistrationSent,
  RegistrationCaption,
  RegistrationArgument,
  SecondRegistration,
  RegistrationLetsNotificationsIn,
  NotificationsReach,
  NotificationAtomsDeleted,
  NotificationAtomsDeletedOnce,
  NotificationAnswerTime,
  NotificationResult,
  UnknownCodesIgnored,
  OddNotifications,
  LoopbackConnection,
  LinesEndInCrLf,
  LineLength,
  KeepsReading,
  EndsInOrder,
  ClosesAfterPlayer,
  Reconnect,
  TypedCommand,
  TypedOnce,
  SeekCommands,
};

struct CheckInfo {
  CheckId id;
  // The rule's key in docs/protocol.md, "Rules for a client".
  std::string_view key;
  // What the report calls the check.
  std::string_view name;
};

inline constexpr std::array kChecks{
    CheckInfo{CheckId::RegistrationSent, "register-sent", "registration is sent, not posted"},
    CheckInfo{CheckId::RegistrationCaption, "register-caption",
              "registration atom holds the caption of an existing top-level window"},
    CheckInfo{CheckId::RegistrationArgument, "register-lparam",
              "registration lParam is the contract's"},
    CheckInfo{CheckId::SecondRegistration, "register-again",
              "a second registration is taken as well"},
    CheckInfo{CheckId::RegistrationLetsNotificationsIn, "register-lets-notifications-in",
              "a notification sent while the registration waits is answered"},
    CheckInfo{CheckId::NotificationsReach, "notify-every-code",
              "every code reaches the window, sent and posted"},
    CheckInfo{CheckId::NotificationAtomsDeleted, "notify-atom-deleted",
              "every notification atom is deleted by the client"},
    CheckInfo{CheckId::NotificationAtomsDeletedOnce, "notify-atom-deleted-once",
              "no notification atom is deleted twice"},
    CheckInfo{CheckId::NotificationAnswerTime, "notify-answer-time",
              "sent notifications are answered in time"},
    CheckInfo{CheckId::NotificationResult, "notify-result", "every notification returns 0"},
    CheckInfo{CheckId::UnknownCodesIgnored, "notify-unknown-ignored",
              "unknown codes and high-bit wParam are ignored, their atoms left alone"},
    CheckInfo{CheckId::OddNotifications, "notify-odd-arguments",
              "the window answers unknown codes, high-bit wParam and absent atoms"},
    CheckInfo{CheckId::LoopbackConnection, "tcp-loopback",
              "the TCP connection comes from the loopback"},
    CheckInfo{CheckId::LinesEndInCrLf, "line-end", "command lines end in CR LF"},
    CheckInfo{CheckId::LineLength, "command-line-length",
              "no command line is longer than the player takes"},
    CheckInfo{CheckId::KeepsReading, "keep-reading", "the client keeps reading a burst of lines"},
    CheckInfo{CheckId::EndsInOrder, "end-in-order", "the client ends the connection in order"},
    CheckInfo{CheckId::ClosesAfterPlayer, "close-after-player",
              "the client closes its side in time after the player's close"},
    CheckInfo{CheckId::Reconnect, "reconnect", "a reconnect works"},
    CheckInfo{CheckId::TypedCommand, "command-as-typed", "the typed command arrives as typed"},
    CheckInfo{CheckId::TypedOnce, "command-once", "the typed command arrives once"},
    CheckInfo{CheckId::SeekCommands, "seek-command",
              "seek commands are the prefix and a position in range"},
};

constexpr bool InEnumOrder() {
  for (std::size_t i = 0; i < kChecks.size(); ++i) {
    if (static_cast<std::size_t>(kChecks[i].id) != i) return false;
  }
  return kChecks.back().id == CheckId::SeekCommands;
}
static_assert(InEnumOrder(), "kChecks lists every CheckId, in its order");

enum class Verdict { Pass, Fail, Skipped };

struct CheckResult {
  CheckId id;
  Verdict verdict;
  // For a FAIL, what was seen against what the contract says; for a SKIPPED,
  // why; for a PASS, what was measured, if anything.
  std::string detail;
};

constexpr const CheckInfo& Info(CheckId id) { return kChecks[static_cast<std::size_t>(id)]; }

}  // namespace stand_in::check
