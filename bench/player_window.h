// The bench's stand-in for the player's main window: it takes the client's
// registration and sends it notifications, one timed SendMessage each.
#pragma once

#include <windows.h>

#include <string>

namespace qxbench {

class PlayerWindow {
 public:
  PlayerWindow();
  ~PlayerWindow();
  PlayerWindow(const PlayerWindow&) = delete;
  PlayerWindow& operator=(const PlayerWindow&) = delete;

  // Clicks the client's "SendMessage Connect" and returns the window that the
  // registration names, as the player finds it; throws if none registers.
  HWND Register(HWND clientWindow);

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  std::string registeredCaption_;
};

// Sends one notification that carries `text` in a global atom (the receiver
// deletes it) and returns the round trip of the SendMessage in milliseconds.
double TimedNotification(HWND receiver, const std::string& text);

}  // namespace qxbench
