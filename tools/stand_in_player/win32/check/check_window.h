// The player's window in a client check. Titled as the player's, it records
// each registration as it came (sent or posted, its wParam, lParam and atom
// text, and the window that the text names) and deletes the registration's
// atom, as the player does. It runs on a thread of its own, so that it takes
// the client's messages whatever the check is doing.
#pragma once

#include "stand_in_player/check/client_link.h"
#include "stand_in_player/check/session_facts.h"

#include <windows.h>

#include <condition_variable>
#include <string>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace stand_in::check {

class CheckWindow {
 public:
  // Throws std::runtime_error saying why when a window with the player's
  // title exists already or no window can be made.
  CheckWindow();
  // Closes the window and ends its thread.
  ~CheckWindow();
  CheckWindow(const CheckWindow&) = delete;
  CheckWindow& operator=(const CheckWindow&) = delete;

  // True once `count` registrations have come; false at the deadline.
  bool WaitForRegistrations(std::size_t count, Clock::time_point deadline);
  std::vector<Registration> Registrations() const;
  // The window named by the latest registration that named one, if any.
  HWND Target() const;

 private:
  class RegistrationWindow;

  void Run();
  // On the window's thread: one registration message.
  void Record(Registration registration, HWND named);

  std::thread thread_;
  HWND window_ = nullptr;
  std::string failure_;  // why the window could not be made

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false;
  std::vector<Registration> registrations_;
  HWND target_ = nullptr;
};

}  // namespace stand_in::check
