// What the client and the player agree on: the player's window title, the two
// window messages, the notification codes, the TCP control port and the seek
// command. The client, the stand-in player and the tests all use this header.
#pragma once

#include <cstdint>

namespace player {

inline constexpr char PLAYER_WINDOW_TITLE[] = "Tesk Player";

// Window messages, numbered from WM_APP (0x8000).
inline constexpr std::uint32_t WM_PLAYER_REGISTER = 0x8031;
inline constexpr std::uint32_t WM_PLAYER_NOTIFY = 0x81BC;

// lParam of every registration.
inline constexpr std::int32_t REGISTER_ARGUMENT = 200;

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

// The TCP control listener: IPv4 loopback only.
inline constexpr char TCP_CONTROL_HOST[] = "127.0.0.1";
inline constexpr std::uint16_t TCP_CONTROL_PORT = 4769;

// A seek command is this prefix followed by the position in decimal.
inline constexpr char SEEK_COMMAND_PREFIX[] = "5000 ";

}  // namespace player
