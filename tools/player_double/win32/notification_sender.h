// The player's side of notifications, played by the tests and the benchmark:
// the atoms it adds and the messages it sends or posts to the client's main
// window.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "win32kit/bounded_send.h"
#include "win32kit/owners.h"

namespace playerdouble {

// An atom that the test adds as the player does, handing its one reference to
// the client. Whatever the client has not consumed is deleted with the object.
class PlayerAtom {
 public:
  explicit PlayerAtom(std::string text);
  ~PlayerAtom();
  PlayerAtom(PlayerAtom&& other) noexcept = default;
  PlayerAtom& operator=(PlayerAtom&&) = delete;

  ATOM Number() const { return atom_.Get(); }
  const std::string& Text() const { return text_; }
  // Whether the number still names this atom's text. A freed number may be
  // handed out again, so the text tells a reused number apart.
  bool Exists() const;

 private:
  win32kit::GlobalAtom atom_;
  std::string text_;
};

// The client's result for a sent notification, or nothing when it did not
// answer within the time.
std::optional<LRESULT> SendNotification(HWND client, WPARAM code, LPARAM argument,
                                        DWORD timeoutMs = win32kit::kSendTimeoutMs);
// False when the notification could not be queued.
bool PostNotification(HWND client, WPARAM code, LPARAM argument);

}  // namespace playerdouble
