/*
 * Turns SendMessageTimeoutA's zero return into an empty result plus the error code; SendBounded
 * then drops that code.
 */
#include "win32kit/bounded_send.h"

namespace win32kit {

BoundedSendResult TrySendBounded(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                 DWORD timeoutMs) {
  DWORD_PTR result = 0;
  // Cleared first, so that an error left by an earlier call cannot pass for this send's.
  SetLastError(0);
  if (SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                          timeoutMs, &result) == 0)
    return {std::nullopt, GetLastError()};
  return {static_cast<LRESULT>(result), 0};
}

std::optional<LRESULT> SendBounded(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   DWORD timeoutMs) {
  return TrySendBounded(window, message, wParam, lParam, timeoutMs).result;
}

}  // namespace win32kit
