#include "winmsg/win32/registration.h"

#include <cstdint>

#include "player/player_contract.h"
#include "win32kit/window_text.h"

namespace winmsg {

void RegisterWithPlayer(HWND mainWindow) {
  HWND player = FindWindowA(nullptr, player::PLAYER_WINDOW_TITLE);
  // Handles are 32-bit values; only a positive one counts as found.
  if (static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(player)) <= 0) return;

  // The player deletes this atom; a failed add still sends the registration, with 0.
  const ATOM atom = GlobalAddAtomA(win32kit::WindowText(mainWindow).c_str());
  // The wait still handles what other programs send us meanwhile, so a
  // notification sent while the player takes the registration is logged
  // before this returns; a hung player cannot freeze the window for good.
  DWORD_PTR result = 0;
  SendMessageTimeoutA(player, player::WM_PLAYER_REGISTER, atom, player::REGISTER_ARGUMENT,
                      SMTO_NORMAL | SMTO_ABORTIFHUNG, kRegistrationTimeoutMs, &result);
}

}  // namespace winmsg
