#include "support/player_window.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "player/player_contract.h"

namespace e2e {

std::string AtomText(ATOM atom) {
  char buffer[512];
  const UINT length = GlobalGetAtomNameA(atom, buffer, sizeof buffer);
  return std::string(buffer, length);
}

PlayerWindow::PlayerWindow(const char* title, bool deleteAtoms) : deleteAtoms_(deleteAtoms) {
  if (CreateBaseWindow({"QuillomarexTestPlayer"}, 0, title, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100) ==
      nullptr)
    throw std::runtime_error("cannot create the player's window");
}

PlayerWindow::~PlayerWindow() {
  if (Window() != nullptr) DestroyWindow(Window());
}

LRESULT PlayerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != player::WM_PLAYER_REGISTER) return DefaultHandling(message, wParam, lParam);
  const auto atom = static_cast<ATOM>(wParam & 0xFFFF);
  Registration registration{wParam, lParam, AtomText(atom)};
  if (deleteAtoms_) GlobalDeleteAtom(atom);
  registrations_.push_back(registration);
  if (onRegister) onRegister(registration);
  return 0;
}

LRESULT PlayerWindow::HandleFailure(UINT message, std::exception_ptr failure) noexcept {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    ADD_FAILURE() << "the player's window failed on message " << message << ": " << error.what();
  } catch (...) {
    ADD_FAILURE() << "the player's window failed on message " << message;
  }
  return 0;
}

}  // namespace e2e
