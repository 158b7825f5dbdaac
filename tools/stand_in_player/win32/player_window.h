// The stand-in's main window: titled as the player's, it takes registrations
// and shows the last events.
#pragma once

#include "stand_in_player/event_log.h"
#include "stand_in_player/win32/player_state.h"
#include "win32kit/base_window.h"

#include <windows.h>

#include <exception>

namespace stand_in {

class PlayerWindow : public win32kit::BaseWindow<PlayerWindow> {
 public:
  // Creates and shows the window; throws std::runtime_error when it cannot.
  PlayerWindow(EventLog& log, PlayerState& state);

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleFailure(UINT message, std::exception_ptr failure) noexcept;

 private:
  LRESULT OnRegister(WPARAM wParam, LPARAM lParam);
  void OnPaint();

  EventLog& log_;
  PlayerState& state_;
};

}  // namespace stand_in
