// Sending a message that may cross to another program, which may hang: the
// sender waits a bounded time. Messages sent to this thread meanwhile are
// still handled.
#pragma once

#include <windows.h>

#include <optional>

namespace win32kit {

inline constexpr DWORD kSendTimeoutMs = 5000;

struct BoundedSendResult {
  // The message's result; nothing when the window did not answer in time,
  // hung, is gone or the system refused the send.
  std::optional<LRESULT> result;
  // Why there is no result (GetLastError right after the send): 1460
  // (ERROR_TIMEOUT) for a window that did not answer in time, which may
  // still be handling the message; anything else for a send that never
  // reached the window, e.g. 1400 (the window is gone) or 5 (a window of a
  // higher integrity level refused it).
  DWORD error = 0;
};

BoundedSendResult TrySendBounded(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                 DWORD timeoutMs = kSendTimeoutMs);

// The message's result alone.
std::optional<LRESULT> SendBounded(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                   DWORD timeoutMs = kSendTimeoutMs);

}  // namespace win32kit
