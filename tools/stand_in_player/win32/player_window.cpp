#include "player_window.h"

#include "player/player_contract.h"
#include "text_format.h"

#include <string>

namespace stand_in {

namespace {

constexpr char kClassName[] = "StandInPlayerWindow";

}  // namespace

HWND PlayerWindow::Create(HINSTANCE instance) {
  WNDCLASSA window_class{};
  window_class.lpfnWndProc = &PlayerWindow::Proc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  window_class.lpszClassName = kClassName;
  if (RegisterClassA(&window_class) == 0 ||
      CreateWindowExA(0, kClassName, player::PLAYER_WINDOW_TITLE, WS_OVERLAPPEDWINDOW,
                      CW_USEDEFAULT, CW_USEDEFAULT, 640, 300, nullptr, nullptr, instance,
                      this) == nullptr) {
    log_.Add("cannot create the player window: error " + std::to_string(GetLastError()));
    return nullptr;
  }
  ShowWindow(window_, SW_SHOWNORMAL);
  return window_;
}

LRESULT CALLBACK PlayerWindow::Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<PlayerWindow*>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<PlayerWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self != nullptr) {
    switch (message) {
      case player::WM_PLAYER_REGISTER:
        return self->OnRegister(wparam, lparam);
      case WM_PAINT:
        self->OnPaint();
        return 0;
      case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT PlayerWindow::OnRegister(WPARAM wparam, LPARAM lparam) {
  const ATOM atom = LOWORD(wparam);
  // Atom texts are at most 255 characters.
  char caption[256] = {};
  const UINT length = GlobalGetAtomNameA(atom, caption, sizeof caption);
  // The registration atom is ours to delete once read.
  GlobalDeleteAtom(atom);
  // An empty title would match any untitled window.
  const HWND client = length > 0 ? FindWindowA(nullptr, caption) : nullptr;
  log_.Add("register atom=" + AtomText(atom) + " lparam=" + std::to_string(lparam) +
           " caption=" + Quoted(std::string(caption, length)) +
           " window=" + (client != nullptr ? "found" : "missing"));
  // After the line, so that what a waiting script sends is logged after it.
  if (client != nullptr) {
    state_.SetTarget(client);
  }
  return 0;
}

void PlayerWindow::OnPaint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(window_, &paint);
  const HGDIOBJ old_font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  int y = 4;
  for (const std::string& line : log_.Recent()) {
    TextOutA(dc, 6, y, line.c_str(), static_cast<int>(line.size()));
    y += metrics.tmHeight;
  }
  SelectObject(dc, old_font);
  EndPaint(window_, &paint);
}

}  // namespace stand_in
