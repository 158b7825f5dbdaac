#include "winmsg/win32/registration.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "player/player_contract.h"
#include "win32kit/bounded_send.h"
#include "win32kit/system_message.h"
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
  const win32kit::BoundedSendResult sent = win32kit::TrySendBounded(
      player, player::WM_PLAYER_REGISTER, atom, player::REGISTER_ARGUMENT, kRegistrationWaitMs);
  // A send that never reached the player (its window went away after the
  // search, or Windows refused it because the player runs elevated) leaves
  // the atom to us. After a timeout the player may still be reading it and
  // will delete it itself: deleting it here could free the text under it, so
  // it stays, as does an atom whose send failed for a reason not told.
  if (!sent.result && sent.error != ERROR_TIMEOUT && sent.error != 0 && atom != 0)
    GlobalDeleteAtom(atom);
  // A refusal would otherwise look like a registration that worked, with no
  // notification ever to come.
  if (!sent.result && sent.error == ERROR_ACCESS_DENIED)
    throw std::runtime_error("The player refused the registration: " +
                             win32kit::SystemMessage(sent.error));
}

void LetPlayerNotificationsIn(HWND mainWindow) {
  // A refusal leaves nothing to mend: a normal player's notifications to an
  // elevated program then stay out, as without the call.
  ChangeWindowMessageFilterEx(mainWindow, player::WM_PLAYER_NOTIFY, MSGFLT_ALLOW, nullptr);
}

}  // namespace winmsg
