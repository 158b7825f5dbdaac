// Notifications from the player to the registered client's window.
#pragma once

#include "stand_in_player/event_log.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace stand_in {

enum class Delivery { Send, Post };

// WM_PLAYER_NOTIFY with a number argument.
void NotifyNumber(EventLog& log, HWND target, Delivery delivery, std::int64_t code,
                  std::int64_t argument);

// WM_PLAYER_NOTIFY whose argument is a fresh atom holding the text. The client
// deletes the atom; we delete it only when the message never reached it.
void NotifyText(EventLog& log, HWND target, Delivery delivery, std::int64_t code,
                const std::string& text);

}  // namespace stand_in
