// The player's side of the window-message channel, played by the tests and
// the benchmark: a top-level window with the player's title that takes
// registrations.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "player/player_contract.h"
#include "win32kit/base_window.h"

namespace playerdouble {

struct Registration {
  WPARAM wParam;
  LPARAM lParam;
  std::string atomText;  // read when the registration arrived
};

class PlayerWindow : public win32kit::BaseWindow<PlayerWindow> {
 public:
  // `deleteAtoms`: delete each registration atom after reading it, as the
  // player does; off to see what the client leaves in the atom table.
  explicit PlayerWindow(const char* title = player::PLAYER_WINDOW_TITLE, bool deleteAtoms = true);
  ~PlayerWindow();

  const std::vector<Registration>& Registrations() const { return registrations_; }
  // Runs inside the handling of each registration, before it returns.
  std::function<void(const Registration&)> onRegister;
  // Takes a failure inside the handling of a message (onRegister's); without
  // it the failure is dropped and the message answered with 0.
  std::function<void(UINT message, std::exception_ptr failure)> onFailure;

 private:
  friend class win32kit::BaseWindow<PlayerWindow>;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleFailure(UINT message, std::exception_ptr failure) noexcept;

  bool deleteAtoms_;
  std::vector<Registration> registrations_;
};

}  // namespace playerdouble
