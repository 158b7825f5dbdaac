#include "player_window.h"

#include <stdexcept>

#include "app/control_ids.h"
#include "clock.h"
#include "player/player_contract.h"
#include "program.h"
#include "win32kit/bounded_send.h"
#include "win32kit/owners.h"

namespace qxbench {

PlayerWindow::PlayerWindow() {
  if (CreateBaseWindow({"QxBenchPlayerWindow"}, 0, player::PLAYER_WINDOW_TITLE, WS_OVERLAPPEDWINDOW,
                       0, 0, 200, 100) == nullptr)
    throw std::runtime_error("cannot create the player window");
}

PlayerWindow::~PlayerWindow() {
  if (Window() != nullptr) DestroyWindow(Window());
}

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

LRESULT PlayerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == player::WM_PLAYER_REGISTER) {
    // The receiver of an atom deletes it.
    const win32kit::GlobalAtom atom(LOWORD(wParam));
    char caption[256] = {};
    const UINT length = GlobalGetAtomNameA(atom.Get(), caption, sizeof caption);
    registeredCaption_.assign(caption, length);
    return 0;
  }
  return DefaultHandling(message, wParam, lParam);
}

LRESULT PlayerWindow::HandleFailure(UINT, std::exception_ptr) noexcept { return 0; }

double TimedNotification(HWND receiver, const std::string& text) {
  const ATOM atom = GlobalAddAtomA(text.c_str());
  const double start = NowMs();
  win32kit::SendBounded(receiver, player::WM_PLAYER_NOTIFY, player::NOTIFY_OSD_SHOW, atom, 20000);
  return NowMs() - start;
}

}  // namespace qxbench
