// The thread that runs the steps, so that waits and sleeps never hold up the
// window, which must answer registrations at any time.
#pragma once

#include "stand_in_player/control_server.h"
#include "stand_in_player/event_log.h"
#include "stand_in_player/win32/player_state.h"

#include <windows.h>

namespace stand_in {

// Runs steps until they end, the player stops, or a quit step closes the
// player's window.
void RunSteps(EventLog& log, PlayerState& state, ControlServer& server, HWND playerWindow);

}  // namespace stand_in
