// The player's window for an end-to-end or Win32 test: the player double's,
// where a failure inside a registration fails the test that caused it.
#pragma once

#include "player_double/win32/player_window.h"

namespace e2e {

using playerdouble::Registration;

class PlayerWindow : public playerdouble::PlayerWindow {
 public:
  explicit PlayerWindow(const char* title, bool deleteAtoms = true);
};

}  // namespace e2e
