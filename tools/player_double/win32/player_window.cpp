/*
 * Stands in for the player's window: it records each registration message with its atom's text,
 * tells the test through a callback, and answers 0.
 */
#include "player_double/win32/player_window.h"

#include <stdexcept>

#include "winmsg/win32/atom_text.h"

namespace playerdouble {

PlayerWindow::PlayerWindow(const char* title, bool deleteAtoms) : deleteAtoms_(deleteAtoms) {
  if (CreateBaseWindow({"QuillomarexPlayerDouble"}, 0, title, WS_OVERLAPPEDWINDOW, 0, 0, 200,
                       100) == nullptr)
    throw std::runtime_error("cannot create the player's window");
}

PlayerWindow::~PlayerWindow() {
  if (Window() != nullptr) DestroyWindow(Window());
}

LRESULT PlayerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != player::WM_PLAYER_REGISTER) return DefaultHandling(message, wParam, lParam);
  const auto atom = static_cast<ATOM>(wParam & 0xFFFF);
  // Keeps the whole wParam although only its low 16 bits name the atom: 0x1C012 gives atom 0xC012.
  Registration registration{wParam, lParam,
                            deleteAtoms_ ? winmsg::ReadAtomText(atom) : winmsg::AtomText(atom)};
  // Stored before the callback runs, so onRegister finds it in Registrations(), and it stays there
  // if the callback throws.
  registrations_.push_back(registration);
  if (onRegister) onRegister(registration);
  return 0;
}

LRESULT PlayerWindow::HandleFailure(UINT message, std::exception_ptr failure) noexcept {
  if (onFailure) onFailure(message, failure);
  return 0;
}

}  // namespace playerdouble
