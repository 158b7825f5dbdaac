/*
 * Adds global atoms as the player would and delivers their numbers to a client window, either sent
 * with a time limit or posted.
 */
#include "player_double/win32/notification_sender.h"

#include <stdexcept>
#include <utility>

#include "player/player_contract.h"
#include "winmsg/win32/atom_text.h"

namespace playerdouble {

// atom_ is declared before text_, so the atom is added before `text` is moved away.
PlayerAtom::PlayerAtom(std::string text)
    : atom_(GlobalAddAtomA(text.c_str())), text_(std::move(text)) {
  if (!atom_) throw std::runtime_error("cannot add the atom \"" + text_ + "\"");
}

PlayerAtom::~PlayerAtom() {
  // The client took the reference: its number is no longer ours to delete.
  if (!Exists()) atom_.Release();
}

bool PlayerAtom::Exists() const { return atom_ && winmsg::AtomText(atom_.Get()) == text_; }

std::optional<LRESULT> SendNotification(HWND client, WPARAM code, LPARAM argument,
                                        DWORD timeoutMs) {
  return win32kit::SendBounded(client, player::WM_PLAYER_NOTIFY, code, argument, timeoutMs);
}

bool PostNotification(HWND client, WPARAM code, LPARAM argument) {
  // Returns before the client handles the message, so a PlayerAtom named in it must live until
  // then.
  return PostMessageA(client, player::WM_PLAYER_NOTIFY, code, argument) != 0;
}

}  // namespace playerdouble
