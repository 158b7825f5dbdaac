// The bench's bare counterpart, a second Wine process:
//   qxbench_peer window   a minimal Win32 window program; it takes the player's
//                         notification and deletes its atom, nothing more
//   qxbench_peer echo     echoes every byte of one loopback connection
#include <windows.h>

#include <cstring>
#include <string>

#include "peer_names.h"
#include "player_double/tcp_peer.h"
#include "player/player_contract.h"
#include "win32kit/window_class.h"

namespace {

// Closing the window reaches DefWindowProcA, which destroys it; WM_DESTROY then posts the quit
// message that ends the loop in RunMinimalWindow and with it the process.
LRESULT CALLBACK MinimalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case player::WM_PLAYER_NOTIFY:
      // The atom's number is in the low word of lParam. The receiver deletes it before returning,
      // so the deletion is part of the sender's round trip.
      GlobalDeleteAtom(LOWORD(lParam));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

int RunMinimalWindow(HINSTANCE instance) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = MinimalProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = "QxBenchMinimalWindow";
  win32kit::RegisterClassOnce(windowClass);
  // Same position and outer size as the client's main window, so that the start-up comparison is
  // between windows of equal area.
  HWND window =
      CreateWindowExA(0, windowClass.lpszClassName, qxbench::kMinimalWindowCaption,
                      WS_OVERLAPPEDWINDOW, 257, 187, 660, 400, nullptr, nullptr, instance, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  MSG msg;
  // GetMessageA returns 0 for WM_QUIT and -1 on an error; testing for more than 0 ends the loop on
  // both.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

int RunEcho() {
  constexpr std::size_t kLength = qxbench::kEchoLine.size();
  playerdouble::Listener listener(qxbench::kEchoPort);
  playerdouble::PeerConnection link = listener.Accept(30000);
  // A result shorter than the 11 bytes of kEchoLine, as when the link ends or the wait runs out,
  // stops the echo.
  for (std::string line; (line = link.Receive(kLength, 30000)).size() == kLength;) {
    if (!link.Send(line)) break;
  }
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  if (std::strstr(commandLine, "echo") != nullptr) return RunEcho();
  return RunMinimalWindow(instance);
}
