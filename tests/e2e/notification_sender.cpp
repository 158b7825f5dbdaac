/*
 * Notifies the client as a player does: text travels as a global atom held by a PlayerAtom, whose
 * number can be the argument of a sent or posted WM_PLAYER_NOTIFY.
 */
#include "notification_sender.h"

#include <stdexcept>
#include <utility>

#include "player/player_contract.h"
#include "support/player_window.h"

namespace e2e {

PlayerAtom::PlayerAtom(std::string text)
    : number_(GlobalAddAtomA(text.c_str())), text_(std::move(text)) {
  if (number_ == 0) throw std::runtime_error("cannot add the atom \"" + text_ + "\"");
}

// The source is left with 0, so a single destructor deletes the atom.
PlayerAtom::PlayerAtom(PlayerAtom&& other) noexcept
    : number_(std::exchange(other.number_, 0)), text_(std::move(other.text_)) {}

// Once the client has consumed the atom, its number may name another text, which must not be
// deleted.
PlayerAtom::~PlayerAtom() {
  if (Exists()) GlobalDeleteAtom(number_);
}

bool PlayerAtom::Exists() const { return number_ != 0 && AtomText(number_) == text_; }

std::optional<LRESULT> SendNotification(HWND client, WPARAM code, LPARAM argument) {
  // Preset to what the client must overwrite.
  DWORD_PTR result = 0xDEAD;
  if (!SendMessageTimeoutA(client, player::WM_PLAYER_NOTIFY, code, argument,
                           SMTO_NORMAL | SMTO_ABORTIFHUNG, 5000, &result))
    return std::nullopt;
  return static_cast<LRESULT>(result);
}

// True means queued, not handled.
bool PostNotification(HWND client, WPARAM code, LPARAM argument) {
  return PostMessageA(client, player::WM_PLAYER_NOTIFY, code, argument) != 0;
}

}  // namespace e2e
