// Sending a message that may cross to another program, which may hang: the
// sender waits a bounded time. Messages sent to this thread meanwhile are
// still handled.
#pragma once

#include <windows.h>

#include <optional>

namespace win32kit {

inline constexpr DWORD kSendTimeoutMs = 5000;

// The message's result, or nothing when the window did not answer in time,
// hung, or is gone.
std::optional<LRESULT> SendBounded(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                   DWORD timeoutMs = kSendTimeoutMs);

}  // namespace win32kit
