// The thread that runs the steps, so that waits and sleeps never hold up the
// window, which must answer registrations at any time.
#pragma once

#include "control_server.h"
#include "event_log.h"
#include "player_state.h"

#include <windows.h>

namespace stand_in {

// Runs steps until they end, the player stops, or a quit step closes the
// player's window.
void RunSteps(EventLog& log, PlayerState& state, ControlServer& server, HWND player_window);

}  // namespace stand_in
