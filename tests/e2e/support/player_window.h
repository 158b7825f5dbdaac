// The player's side of the window-message channel, played by the test: a
// top-level window with the player's title that takes registrations.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace e2e {

struct Registration {
  WPARAM wParam;
  LPARAM lParam;
  std::string atomText;  // read when the registration arrived
};

class PlayerWindow {
 public:
  // `deleteAtoms`: delete each registration atom after reading it, as the
  // player does; off to see what the client leaves in the atom table.
  explicit PlayerWindow(const char* title, bool deleteAtoms = true);
  ~PlayerWindow();
  PlayerWindow(const PlayerWindow&) = delete;
  PlayerWindow& operator=(const PlayerWindow&) = delete;

  HWND Handle() const { return window_; }
  const std::vector<Registration>& Registrations() const { return registrations_; }
  // Runs inside the handling of each registration, before it returns.
  std::function<void(const Registration&)> onRegister;

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
  bool deleteAtoms_;
  std::vector<Registration> registrations_;
};

// The text of a global atom, or empty when it does not exist.
std::string AtomText(ATOM atom);

}  // namespace e2e
