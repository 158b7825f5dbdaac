// The stand-in's main window: titled as the player's, it takes registrations
// and shows the last events.
#pragma once

#include "event_log.h"
#include "player_state.h"

#include <windows.h>

namespace stand_in {

class PlayerWindow {
 public:
  PlayerWindow(EventLog& log, PlayerState& state) : log_(log), state_(state) {}

  // Creates and shows the window; nullptr (logged) when it cannot.
  HWND Create(HINSTANCE instance);

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnRegister(WPARAM wparam, LPARAM lparam);
  void OnPaint();

  EventLog& log_;
  PlayerState& state_;
  HWND window_ = nullptr;
};

}  // namespace stand_in
