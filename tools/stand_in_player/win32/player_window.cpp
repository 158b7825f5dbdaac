/*
 * Turns registration messages into the window that the step thread notifies, and paints the latest
 * log lines. A registration carries an atom whose text is a window title; the title is looked up,
 * the outcome logged, and a window found is stored in the shared state, which wakes a waiting
 * script. Destroying the window ends the message loop of its thread.
 */
#include "stand_in_player/win32/player_window.h"

#include "player/player_contract.h"
#include "stand_in_player/text_format.h"
#include "win32kit/owners.h"
#include "winmsg/win32/atom_text.h"

#include <stdexcept>
#include <string>

namespace stand_in {

namespace {

// A window class takes a system colour number plus one in place of a brush handle; the one keeps
// colour 0 apart from no brush.
constexpr win32kit::WindowClassLook kLook{"StandInPlayerWindow",
                                          reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)};

}  // namespace

PlayerWindow::PlayerWindow(EventLog& log, PlayerState& state) : log_(log), state_(state) {
  if (CreateBaseWindow(kLook, 0, player::PLAYER_WINDOW_TITLE, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                       CW_USEDEFAULT, 640, 300) == nullptr) {
    throw std::runtime_error("cannot create the player window: error " +
                             std::to_string(GetLastError()));
  }
  ShowWindow(Window(), SW_SHOWNORMAL);
}

LRESULT PlayerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case player::WM_PLAYER_REGISTER:
      return OnRegister(wParam, lParam);
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefaultHandling(message, wParam, lParam);
}

// Rethrowing is how the text of an exception held by pointer is reached. A failure in any message
// but WM_NCCREATE is logged and answered with 0, and the window lives on.
LRESULT PlayerWindow::HandleFailure(UINT message, std::exception_ptr failure) noexcept {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    log_.Add(std::string("player window failed: ") + error.what());
  } catch (...) {
    log_.Add("player window failed");
  }
  // A window that cannot be made is not made.
  return message == WM_NCCREATE ? FALSE : 0;
}

LRESULT PlayerWindow::OnRegister(WPARAM wParam, LPARAM lParam) {
  // The registration atom is ours to delete once read.
  const ATOM atom = LOWORD(wParam);
  const std::string caption = winmsg::ReadAtomText(atom);
  // An empty title would match any untitled window.
  const HWND client = !caption.empty() ? FindWindowA(nullptr, caption.c_str()) : nullptr;
  log_.Add("register atom=" + AtomNumber(atom) + " lparam=" + std::to_string(lParam) +
           " caption=" + Quoted(caption) + " window=" + (client != nullptr ? "found" : "missing"));
  // After the line, so that what a waiting script sends is logged after it.
  if (client != nullptr) state_.SetTarget(client);
  // A title that matches no window leaves the earlier target in place, and the sender gets 0
  // either way.
  return 0;
}

void PlayerWindow::OnPaint() {
  const win32kit::PaintDc dc(Window());
  const win32kit::SelectedObject font(dc.Get(), GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICA metrics{};
  // Measured after the font is selected, as the height is that of the current font: at 13 pixels
  // the lines start at 4, 17 and 30.
  GetTextMetricsA(dc.Get(), &metrics);
  int y = 4;
  for (const std::string& line : log_.Recent()) {
    TextOutA(dc.Get(), 6, y, line.c_str(), static_cast<int>(line.size()));
    y += metrics.tmHeight;
  }
}

}  // namespace stand_in
