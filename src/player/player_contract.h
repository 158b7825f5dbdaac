// What the client and the player agree on, stated once: the player's window
// title, the two window messages, the notification codes with their
// arguments and log lines, the TCP control port, the line framing and its
// limits, the seek command, and the times that a client is held to. The
// client, the stand-in player and its client check, the tests and the check
// of docs/protocol.md all read these values here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace player {

inline constexpr char PLAYER_WINDOW_TITLE[] = "Tesk Player";

// Window messages, numbered from WM_APP (0x8000).
inline constexpr std::uint32_t WM_PLAYER_REGISTER = 0x8031;
inline constexpr std::uint32_t WM_PLAYER_NOTIFY = 0x81BC;

// lParam of every registration.
inline constexpr std::int32_t REGISTER_ARGUMENT = 200;
// The longest text of a global atom, and so of the caption that a
// registration names (Windows' limit).
inline constexpr std::size_t kMaxAtomText = 255;

// wParam of WM_PLAYER_NOTIFY.
enum NotifyCode : std::int32_t {
  NOTIFY_PLAY_STATE = 1000,
  NOTIFY_TIMELINE = 1100,
  NOTIFY_OSD_SHOW = 1200,
  NOTIFY_OSD_REMOVED = 1201,
  NOTIFY_MODE = 1300,
  NOTIFY_DVD_TITLE = 1400,
  NOTIFY_DVD_UNIQUE_STRING = 1450,
  NOTIFY_DVD_CHAPTER = 1500,
  NOTIFY_DVD_AUDIO = 1600,
  NOTIFY_DVD_SUBTITLE = 1700,
  NOTIFY_NEW_MEDIA_FILE = 1800,
  NOTIFY_PLAYLIST_TRACK = 1900,
  NOTIFY_VIDEO_RESOLUTION = 2000,
  NOTIFY_VIDEO_FPS = 2100,
  NOTIFY_ASPECT_RATIO = 2200,
};

// lParam of NOTIFY_PLAY_STATE.
enum PlayState : std::int32_t {
  STATE_CLOSED = 0,
  STATE_STOPPED = 1,
  STATE_PAUSED = 2,
  STATE_PLAYING = 3
};

// lParam of NOTIFY_MODE.
enum PlayerMode : std::int32_t { MODE_DVD = 0, MODE_MEDIA = 1 };

// How a notification's lParam is read.
enum class ArgumentKind {
  PlayState,  // a PlayState, the whole 32-bit value
  Mode,       // a PlayerMode, the whole 32-bit value
  Number,     // a signed 32-bit number
  Atom,       // bits 0-15: a fresh global atom with a text, for the client to delete
  None,       // not read
};

struct Notification {
  NotifyCode code;
  ArgumentKind kind;
  // The client's log line: the prefix, the argument's text, the suffix.
  std::string_view prefix;
  std::string_view suffix;
  // An argument as the player sends it: a number (the enumerations and
  // numbers) or an atom's text.
  std::int32_t exampleNumber;
  std::string_view exampleText;
};

// Every code that the player sends. A client ignores every other wParam.
inline constexpr auto kNotifications = std::to_array<Notification>({
    {NOTIFY_PLAY_STATE, ArgumentKind::PlayState, "Play state changed: ", "", STATE_PLAYING, ""},
    {NOTIFY_TIMELINE, ArgumentKind::Atom, "Timeline: ", "", 0, "00:01:02"},
    {NOTIFY_OSD_SHOW, ArgumentKind::Atom, "OSD: ", "", 0, "Hello"},
    {NOTIFY_OSD_REMOVED, ArgumentKind::None, "OSD Removed", "", 0, ""},
    {NOTIFY_MODE, ArgumentKind::Mode, "Mode change: Entering ", " mode", MODE_MEDIA, ""},
    {NOTIFY_DVD_TITLE, ArgumentKind::Number, "DVD Title: ", "", 7, ""},
    {NOTIFY_DVD_UNIQUE_STRING, ArgumentKind::Number, "DVD Unique String: ", "", 123456, ""},
    {NOTIFY_DVD_CHAPTER, ArgumentKind::Number, "DVD Chapter: ", "", -2, ""},
    {NOTIFY_DVD_AUDIO, ArgumentKind::Atom, "DVD Audio: ", "", 0, "English"},
    {NOTIFY_DVD_SUBTITLE, ArgumentKind::Atom, "DVD Subtitle: ", "", 0, "Off"},
    {NOTIFY_NEW_MEDIA_FILE, ArgumentKind::Atom, "New Media File: ", "", 0, "C:\\Media\\clip.avi"},
    {NOTIFY_PLAYLIST_TRACK, ArgumentKind::Atom, "Media File play list track number: ", "", 0, "3"},
    {NOTIFY_VIDEO_RESOLUTION, ArgumentKind::Atom, "Video Resolution: ", "", 0, "640x480"},
    {NOTIFY_VIDEO_FPS, ArgumentKind::Atom, "Video FPS: ", "", 0, "25"},
    {NOTIFY_ASPECT_RATIO, ArgumentKind::Atom, "AR Changed to: ", "", 0, "16:9"},
});

// The code's entry, or null for a code that the player does not send.
constexpr const Notification* FindNotification(std::int64_t code) {
  for (const Notification& notification : kNotifications) {
    if (notification.code == code) return &notification;
  }
  return nullptr;
}

// The TCP control listener: IPv4 loopback only.
inline constexpr char TCP_CONTROL_HOST[] = "127.0.0.1";
inline constexpr std::uint16_t TCP_CONTROL_PORT = 4769;

// Every line, both ways, ends with CR LF; a lone CR or LF is a byte of the line.
inline constexpr std::string_view kLineEnd = "\r\n";
// The longest line, without its CR LF, that each side takes: the client from
// the player, and the player from the client.
inline constexpr std::size_t kMaxPlayerLineBytes = 16384;
inline constexpr std::size_t kMaxCommandLineBytes = 65536;

// A seek command is this prefix followed by the position in decimal, without
// a sign or leading zeros, from kSeekMin to kSeekMax.
inline constexpr char SEEK_COMMAND_PREFIX[] = "5000 ";
inline constexpr int kSeekMin = 0;
inline constexpr int kSeekMax = 300;

// The times that a client is held to. The player waits for each notification
// that it sends, and for each line it sends to go out, this long at most; and
// a client closes its side this soon after the player has closed its own.
inline constexpr int kNotifyAnswerMs = 1000;
inline constexpr int kLineSendMs = 2000;
inline constexpr int kCloseAfterPlayerMs = 5000;

}  // namespace player
