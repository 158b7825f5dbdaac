// The player's side of the window-message channel, played by the test: a
// top-level window with the player's title that takes registrations.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "win32kit/base_window.h"

namespace e2e {

struct Registration {
  WPARAM wParam;
  LPARAM lParam;
  std::string atomText;  // read when the registration arrived
};

class PlayerWindow : public win32kit::BaseWindow<PlayerWindow> {
 public:
  // `deleteAtoms`: delete each registration atom after reading it, as the
  // player does; off to see what the client leaves in the atom table.
  explicit PlayerWindow(const char* title, bool deleteAtoms = true);
  ~PlayerWindow();

  const std::vector<Registration>& Registrations() const { return registrations_; }
  // Runs inside the handling of each registration, before it returns.
  std::function<void(const Registration&)> onRegister;

 private:
  friend class win32kit::BaseWindow<PlayerWindow>;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // A failure inside a registration fails the test that caused it.
  LRESULT HandleFailure(UINT message, std::exception_ptr failure) noexcept;

  bool deleteAtoms_;
  std::vector<Registration> registrations_;
};

// The text of a global atom, or empty when it does not exist; the atom keeps
// its references.
std::string AtomText(ATOM atom);

}  // namespace e2e
