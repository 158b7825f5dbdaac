#include "support/player_window.h"

#include <stdexcept>

#include "player/player_contract.h"

namespace e2e {
namespace {

constexpr char kClassName[] = "QuillomarexTestPlayer";

}  // namespace

std::string AtomText(ATOM atom) {
  char buffer[512];
  const UINT length = GlobalGetAtomNameA(atom, buffer, sizeof buffer);
  return std::string(buffer, length);
}

PlayerWindow::PlayerWindow(const char* title, bool deleteAtoms) : deleteAtoms_(deleteAtoms) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass{};
  if (!GetClassInfoA(instance, kClassName, &windowClass)) {
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);
  }
  window_ = CreateWindowExA(0, kClassName, title, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                            nullptr, instance, this);
  if (window_ == nullptr) throw std::runtime_error("cannot create the player's window");
}

PlayerWindow::~PlayerWindow() { DestroyWindow(window_); }

LRESULT CALLBACK PlayerWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created->lpCreateParams));
  }
  auto* player = reinterpret_cast<PlayerWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (player != nullptr && message == player::WM_PLAYER_REGISTER) {
    const auto atom = static_cast<ATOM>(wParam & 0xFFFF);
    Registration registration{wParam, lParam, AtomText(atom)};
    if (player->deleteAtoms_) GlobalDeleteAtom(atom);
    player->registrations_.push_back(registration);
    if (player->onRegister) player->onRegister(registration);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace e2e
