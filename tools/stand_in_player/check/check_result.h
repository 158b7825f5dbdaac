// The checks of a client check, each with its verdict.
#pragma once

#include <string>
#include <string_view>

namespace stand_in::check {

// In the order of the report.
enum class CheckId {
  RegistrationSent,
  RegistrationCaption,
  RegistrationArgument,
  SecondRegistration,
  NotificationsReach,
  NotificationAtomsDeleted,
  NotificationAnswerTime,
  OddNotifications,
  LoopbackConnection,
  LinesEndInCrLf,
  LineLength,
  KeepsReading,
  ClosesAfterPlayer,
  Reconnect,
  TypedCommand,
  SeekCommands,
};

inline constexpr int kCheckCount = 16;

enum class Verdict { Pass, Fail, Skipped };

struct CheckResult {
  CheckId id;
  Verdict verdict;
  // For a FAIL, what was seen against what the contract says; for a SKIPPED,
  // why; for a PASS, what was measured, if anything.
  std::string detail;
};

// The check's name as the report prints it.
std::string_view CheckName(CheckId id);
// The section of docs/protocol.md that states the rule.
std::string_view CheckSection(CheckId id);

}  // namespace stand_in::check
