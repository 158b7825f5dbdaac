/*
 * Turns a notification's code and argument into a log line: FindNotification gives the row for the
 * code, and the row's kind decides how the argument is worded between its prefix and suffix.
 */
#include "winmsg/notification.h"

#include <string_view>

#include "player/player_contract.h"

namespace winmsg {
namespace {

using namespace player;

// An unlisted state adds no text, so the line still appears with its prefix and suffix.
std::string_view PlayStateText(std::int32_t state) {
  switch (state) {
    case STATE_CLOSED:
      return "Closed";
    case STATE_STOPPED:
      return "Stopped";
    case STATE_PAUSED:
      return "Paused";
    case STATE_PLAYING:
      return "Playing";
    default:
      return "";
  }
}

std::string_view ModeText(std::int32_t mode) {
  switch (mode) {
    case MODE_DVD:
      return "DVD";
    case MODE_MEDIA:
      return "Media";
    default:
      return "";
  }
}

}  // namespace

std::optional<std::string> NotificationLine(std::int32_t code, std::int64_t argument,
                                            const AtomReader& readAtom) {
  const Notification* format = FindNotification(code);
  if (format == nullptr) return std::nullopt;

  // The player's arguments are 32-bit values; a 64-bit lParam carries them
  // sign-extended.
  const auto value = static_cast<std::int32_t>(argument);
  std::string line(format->prefix);
  switch (format->kind) {
    case ArgumentKind::PlayState:
      line += PlayStateText(value);
      break;
    case ArgumentKind::Mode:
      line += ModeText(value);
      break;
    case ArgumentKind::Number:
      line += std::to_string(value);
      break;
    case ArgumentKind::Atom:
      // The reader also drops a reference, so a second call for the same message would drop one
      // too many. The mask keeps the low word: 0x7FFFBFFF reads atom 0xBFFF.
      line += readAtom(static_cast<std::uint16_t>(argument & 0xFFFF));
      break;
    case ArgumentKind::None:
      break;
  }
  line += format->suffix;
  return line;
}

}  // namespace winmsg
