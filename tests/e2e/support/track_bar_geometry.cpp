#include "support/track_bar_geometry.h"

#include <commctrl.h>

#include <stdexcept>

namespace e2e {
namespace {

LRESULT Ask(HWND window, UINT message) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(window, message, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, 5000, &result);
  return static_cast<LRESULT>(result);
}

}  // namespace

RECT ThumbRect(HWND bar) {
  static const bool registered = [] {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  if (!registered) throw std::runtime_error("no track bar class");

  RECT client;
  GetClientRect(bar, &client);
  // A borderless pop-up: its client area is as large as the window.
  const auto style =
      (static_cast<DWORD>(GetWindowLongA(bar, GWL_STYLE)) & ~(WS_CHILD | WS_VISIBLE | WS_BORDER)) |
      WS_POPUP;
  HWND twin = CreateWindowExA(0, TRACKBAR_CLASSA, "", style, 0, 0, client.right, client.bottom,
                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (twin == nullptr) throw std::runtime_error("cannot create a twin track bar");
  SendMessageA(twin, TBM_SETRANGEMIN, FALSE, Ask(bar, TBM_GETRANGEMIN));
  SendMessageA(twin, TBM_SETRANGEMAX, FALSE, Ask(bar, TBM_GETRANGEMAX));
  SendMessageA(twin, TBM_SETTHUMBLENGTH, static_cast<WPARAM>(Ask(bar, TBM_GETTHUMBLENGTH)), 0);
  SendMessageA(twin, TBM_SETPOS, FALSE, Ask(bar, TBM_GETPOS));
  // The bar lays out a changed thumb when it next paints, and it draws and
  // hit-tests the thumb where that left it: paint the twin once, as the
  // shown bar was.
  HDC screen = GetDC(nullptr);
  HDC canvas = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ previous = SelectObject(canvas, bitmap);
  SendMessageA(twin, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas), PRF_CLIENT);
  SelectObject(canvas, previous);
  DeleteObject(bitmap);
  DeleteDC(canvas);
  ReleaseDC(nullptr, screen);
  RECT thumb{};
  SendMessageA(twin, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  DestroyWindow(twin);
  return thumb;
}

}  // namespace e2e
