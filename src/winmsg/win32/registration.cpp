#include "winmsg/win32/registration.h"

#include <cstdint>

#include "player/player_contract.h"
#include "win32kit/bounded_send.h"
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
  const win32kit::BoundedSendResult sent =
      win32kit::TrySendBounded(player, player::WM_PLAYER_REGISTER, atom, player::REGISTER_ARGUMENT);
  // A send that never reached the player (its window went away after the
  // search, or Windows refused it because the player runs elevated) leaves
  // the atom to us. After a timeout the player may still be reading it and
  // will delete it itself: deleting it here could free the text under it, so
  // it stays, as does an atom whose send failed for a reason not told.
  if (!sent.result && sent.error != ERROR_TIMEOUT && sent.error != 0 && atom != 0)
    GlobalDeleteAtom(atom);
}

void LetPlayerNotificationsIn(HWND mainWindow) {
  // A refusal leaves nothing to mend: an elevated player's notifications then
  // stay out, as without the call.
  ChangeWindowMessageFilterEx(mainWindow, player::WM_PLAYER_NOTIFY, MSGFLT_ALLOW, nullptr);
}

}  // namespace winmsg
