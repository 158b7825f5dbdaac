// The bench's stand-in for the player's main window: it takes the client's
// registration and sends it notifications, one timed SendMessage each.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

#include "win32kit/base_window.h"

namespace qxbench {

class PlayerWindow : public win32kit::BaseWindow<PlayerWindow> {
 public:
  PlayerWindow();
  ~PlayerWindow();

  // Clicks the client's "SendMessage Connect" and returns the window that the
  // registration names, as the player finds it; throws if none registers.
  HWND Register(HWND clientWindow);

 private:
  friend class win32kit::BaseWindow<PlayerWindow>;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleFailure(UINT message, std::exception_ptr failure) noexcept;

  std::string registeredCaption_;
};

// Sends one notification that carries `text` in a global atom (the receiver
// deletes it) and returns the round trip of the SendMessage in milliseconds.
double TimedNotification(HWND receiver, const std::string& text);

}  // namespace qxbench
