#include "winmsg/notification.h"

#include <array>
#include <string_view>

#include "player/player_contract.h"

namespace winmsg {
namespace {

enum class ArgumentKind { PlayState, Mode, Number, Atom, None };

struct NotificationFormat {
  std::int32_t code;
  ArgumentKind kind;
  std::string_view prefix;
  std::string_view suffix;
};

using namespace player;

constexpr std::array<NotificationFormat, 15> kNotifications{{
    {NOTIFY_PLAY_STATE, ArgumentKind::PlayState, "Play state changed: ", ""},
    {NOTIFY_TIMELINE, ArgumentKind::Atom, "Timeline: ", ""},
    {NOTIFY_OSD_SHOW, ArgumentKind::Atom, "OSD: ", ""},
    {NOTIFY_OSD_REMOVED, ArgumentKind::None, "OSD Removed", ""},
    {NOTIFY_MODE, ArgumentKind::Mode, "Mode change: Entering ", " mode"},
    {NOTIFY_DVD_TITLE, ArgumentKind::Number, "DVD Title: ", ""},
    {NOTIFY_DVD_UNIQUE_STRING, ArgumentKind::Number, "DVD Unique String: ", ""},
    {NOTIFY_DVD_CHAPTER, ArgumentKind::Number, "DVD Chapter: ", ""},
    {NOTIFY_DVD_AUDIO, ArgumentKind::Atom, "DVD Audio: ", ""},
    {NOTIFY_DVD_SUBTITLE, ArgumentKind::Atom, "DVD Subtitle: ", ""},
    {NOTIFY_NEW_MEDIA_FILE, ArgumentKind::Atom, "New Media File: ", ""},
    {NOTIFY_PLAYLIST_TRACK, ArgumentKind::Atom, "Media File play list track number: ", ""},
    {NOTIFY_VIDEO_RESOLUTION, ArgumentKind::Atom, "Video Resolution: ", ""},
    {NOTIFY_VIDEO_FPS, ArgumentKind::Atom, "Video FPS: ", ""},
    {NOTIFY_ASPECT_RATIO, ArgumentKind::Atom, "AR Changed to: ", ""},
}};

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
  const NotificationFormat* format = nullptr;
  for (const auto& candidate : kNotifications) {
    if (candidate.code == code) format = &candidate;
  }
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
      line += readAtom(static_cast<std::uint16_t>(argument & 0xFFFF));
      break;
    case ArgumentKind::None:
      break;
  }
  line += format->suffix;
  return line;
}

}  // namespace winmsg
