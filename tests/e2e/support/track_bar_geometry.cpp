#include "support/track_bar_geometry.h"

#include <commctrl.h>

#include <stdexcept>

#include "support/memory_dc.h"
#include "win32kit/bounded_send.h"
#include "win32kit/owners.h"

namespace e2e {
namespace {

LRESULT Ask(HWND bar, UINT message) {
  const auto answer = win32kit::SendBounded(bar, message);
  if (!answer) throw std::runtime_error("the track bar did not answer");
  return *answer;
}

}  // namespace

RECT ThumbRect(HWND bar) {
  static const bool registered = [] {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  if (!registered) throw std::runtime_error("no track bar class");

  const LRESULT rangeMin = Ask(bar, TBM_GETRANGEMIN);
  const LRESULT rangeMax = Ask(bar, TBM_GETRANGEMAX);
  const LRESULT thumbLength = Ask(bar, TBM_GETTHUMBLENGTH);
  const LRESULT position = Ask(bar, TBM_GETPOS);
  RECT client;
  GetClientRect(bar, &client);
  // A borderless pop-up: its client area is as large as the window.
  const auto style =
      (static_cast<DWORD>(GetWindowLongA(bar, GWL_STYLE)) & ~(WS_CHILD | WS_VISIBLE | WS_BORDER)) |
      WS_POPUP;
  HWND twin = CreateWindowExA(0, TRACKBAR_CLASSA, "", style, 0, 0, client.right, client.bottom,
                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (twin == nullptr) throw std::runtime_error("cannot create a twin track bar");
  SendMessageA(twin, TBM_SETRANGEMIN, FALSE, rangeMin);
  SendMessageA(twin, TBM_SETRANGEMAX, FALSE, rangeMax);
  SendMessageA(twin, TBM_SETTHUMBLENGTH, static_cast<WPARAM>(thumbLength), 0);
  SendMessageA(twin, TBM_SETPOS, FALSE, position);
  // The bar lays out a changed thumb when it next paints, and it draws and
  // hit-tests the thumb where that left it: paint the twin once, as the
  // shown bar was.
  {
    const win32kit::WindowDc screen(nullptr);
    const MemoryDc canvas(CreateCompatibleDC(screen.Get()));
    const Bitmap bitmap(CreateCompatibleBitmap(screen.Get(), client.right, client.bottom));
    const win32kit::SelectedObject selected(canvas.Get(), bitmap.Get());
    SendMessageA(twin, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Get()), PRF_CLIENT);
  }
  RECT thumb{};
  SendMessageA(twin, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  DestroyWindow(twin);
  return thumb;
}

}  // namespace e2e
