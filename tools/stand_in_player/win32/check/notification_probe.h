// The notifications of a client check: the contract's codes sent and then
// posted to the client's window, each of the atom kind with a fresh atom,
// then notifications outside the usual values. It sees which atoms the client
// left, and deletes them, so that a check leaves the atom table as it found
// it.
#pragma once

#include "stand_in_player/check/session_facts.h"

#include <windows.h>

namespace stand_in::check {

NotificationFacts ProbeNotifications(HWND client);

}  // namespace stand_in::check
