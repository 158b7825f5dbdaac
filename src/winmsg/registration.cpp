#include "winmsg/registration.h"

#include <cstdint>
#include <string>

#include "player/player_contract.h"

namespace winmsg {
namespace {

std::string WindowCaption(HWND window) {
  std::string caption(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  caption.resize(static_cast<std::size_t>(
      GetWindowTextA(window, caption.data(), static_cast<int>(caption.size()))));
  return caption;
}

}  // namespace

void RegisterWithPlayer(HWND mainWindow) {
  HWND player = FindWindowA(nullptr, player::PLAYER_WINDOW_TITLE);
  // Handles are 32-bit values; only a positive one counts as found.
  if (static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(player)) <= 0) return;

  // The player deletes this atom; a failed add still sends the registration, with 0.
  const ATOM atom = GlobalAddAtomA(WindowCaption(mainWindow).c_str());
  // The wait still handles what other programs send us meanwhile, so a
  // notification sent while the player takes the registration is logged
  // before this returns; a hung player cannot freeze the window for good.
  DWORD_PTR result = 0;
  SendMessageTimeoutA(player, player::WM_PLAYER_REGISTER, atom, player::REGISTER_ARGUMENT,
                      SMTO_NORMAL | SMTO_ABORTIFHUNG, kRegistrationTimeoutMs, &result);
}

}  // namespace winmsg
