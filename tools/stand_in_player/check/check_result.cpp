/*
 * Maps a check id to two fixed texts, the check's name and the protocol section it belongs to. One
 * switch yields both as a pair, and each of the two accessors runs it and keeps its own half.
 */
#include "stand_in_player/check/check_result.h"

namespace stand_in::check {

namespace {

// Both views point at string literals, so they stay valid for the whole run and callers may keep
// them without copying.
struct Described {
  std::string_view name;
  std::string_view section;
};

Described Describe(CheckId id) {
  switch (id) {
    case CheckId::RegistrationSent:
      return {"registration is sent, not posted", "Registration"};
    case CheckId::RegistrationCaption:
      return {"registration atom holds the caption of an existing top-level window",
              "Registration"};
    case CheckId::RegistrationArgument:
      return {"registration lParam is 200", "Registration"};
    case CheckId::SecondRegistration:
      return {"a second registration is taken as well", "Registration"};
    case CheckId::NotificationsReach:
      return {"all fifteen codes reach the window, sent and posted", "Notifications"};
    case CheckId::NotificationAtomsDeleted:
      return {"every notification atom is deleted by the client", "Notifications"};
    case CheckId::NotificationAnswerTime:
      return {"sent notifications are answered within 1 s", "Notifications"};
    case CheckId::OddNotifications:
      return {"the window answers unknown codes, high-bit wParam and absent atoms",
              "Notifications"};
    case CheckId::LoopbackConnection:
      return {"the TCP connection comes from the loopback", "Connecting and reading lines"};
    case CheckId::LinesEndInCrLf:
      return {"command lines end in CR LF", "Line framing"};
    // The figure is part of the literal and not built from a constant, so it has to be edited by
    // hand if the limit changes.
    case CheckId::LineLength:
      return {"no command line is longer than 16,384 bytes", "Line framing"};
    case CheckId::KeepsReading:
      return {"the client keeps reading a burst of 2,000 lines", "Connecting and reading lines"};
    case CheckId::ClosesAfterPlayer:
      return {"the client closes its side within 5 s of the player's close",
              "Disconnect and shutdown"};
    case CheckId::Reconnect:
      return {"a reconnect works", "Connecting and reading lines"};
    case CheckId::TypedCommand:
      return {"the typed command arrives as typed", "Commands and the seek bar"};
    case CheckId::SeekCommands:
      // The blank after 5000 belongs to the quoted prefix.
      return {"seek commands are \"5000 \" and a position from 0 to 300",
              "Commands and the seek bar"};
  }
  // An id that matches no case comes out as two empty views, not as an error.
  return {};
}

}  // namespace

std::string_view CheckName(CheckId id) { return Describe(id).name; }

std::string_view CheckSection(CheckId id) { return Describe(id).section; }

}  // namespace stand_in::check
