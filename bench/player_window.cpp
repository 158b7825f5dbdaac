#include "player_window.h"

#include <stdexcept>

#include "app/control_ids.h"
#include "clock.h"
#include "player/player_contract.h"
#include "program.h"

namespace qxbench {
namespace {

constexpr char kClassName[] = "QxBenchPlayerWindow";

}  // namespace

PlayerWindow::PlayerWindow() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = Proc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kClassName;
  RegisterClassA(&windowClass);
  window_ = CreateWindowExA(0, kClassName, player::PLAYER_WINDOW_TITLE, WS_OVERLAPPEDWINDOW, 0, 0,
                            200, 100, nullptr, nullptr, windowClass.hInstance, this);
  if (window_ == nullptr) throw std::runtime_error("cannot create the player window");
}

PlayerWindow::~PlayerWindow() { DestroyWindow(window_); }

HWND PlayerWindow::Register(HWND clientWindow) {
  registeredCaption_.clear();
  Click(ClientControl(clientWindow, app::ID_INITBUTTON));
  const double deadline = NowMs() + 10000;
  MSG msg;
  while (registeredCaption_.empty() && NowMs() < deadline) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  HWND registered = FindWindowA(nullptr, registeredCaption_.c_str());
  if (registeredCaption_.empty() || registered == nullptr)
    throw std::runtime_error("the client did not register");
  return registered;
}

LRESULT CALLBACK PlayerWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created->lpCreateParams));
  }
  auto* self = reinterpret_cast<PlayerWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self != nullptr && message == player::WM_PLAYER_REGISTER) {
    char caption[256] = {};
    const UINT length = GlobalGetAtomNameA(LOWORD(wParam), caption, sizeof caption);
    GlobalDeleteAtom(LOWORD(wParam));
    self->registeredCaption_.assign(caption, length);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

double TimedNotification(HWND receiver, const std::string& text) {
  const ATOM atom = GlobalAddAtomA(text.c_str());
  const double start = NowMs();
  SendWithin(receiver, player::WM_PLAYER_NOTIFY, player::NOTIFY_OSD_SHOW, atom);
  return NowMs() - start;
}

}  // namespace qxbench
