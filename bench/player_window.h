// The bench's use of the player's window (the player double's): the client's
// registration, and notifications timed one SendMessage each.
#pragma once

#include <windows.h>

#include <string>

#include "player_double/win32/player_window.h"

namespace qxbench {

// Clicks the client's "SendMessage Connect" and returns the window that the
// registration names, as the player finds it; throws if none registers.
HWND RegisterClient(playerdouble::PlayerWindow& player, HWND clientWindow);

// Sends one notification that carries `text` in a global atom (the receiver
// deletes it) and returns the round trip of the SendMessage in milliseconds.
double TimedNotification(HWND receiver, const std::string& text);

}  // namespace qxbench
