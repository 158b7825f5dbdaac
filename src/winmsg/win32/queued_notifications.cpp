#include "winmsg/win32/queued_notifications.h"

#include <cstdint>
#include <string>

#include "player/player_contract.h"
#include "winmsg/notification.h"

namespace winmsg {

void DropQueuedNotifications(HWND window) {
  MSG queued;
  while (PeekMessageA(&queued, window, player::WM_PLAYER_NOTIFY, player::WM_PLAYER_NOTIFY,
                      PM_REMOVE)) {
    // The decoder knows which codes carry an atom; its line is dropped.
    NotificationLine(static_cast<std::int32_t>(queued.wParam), queued.lParam,
                     [](std::uint16_t atom) {
                       GlobalDeleteAtom(atom);
                       return std::string();
                     });
  }
}

}  // namespace winmsg
