#include "app/win32/panel_window.h"

#include <commctrl.h>

#include "win32kit/owners.h"
#include "win32kit/window_class.h"

namespace app {
namespace {

// Messages that controls send to their parent and that the main window handles.
bool IsChildNotification(UINT message) {
  switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsChildNotification(message)) return SendMessageA(GetParent(hwnd), message, wParam, lParam);
  if (message == WM_PAINT) {
    const win32kit::PaintDc dc(hwnd);
    RECT bounds;
    GetClientRect(hwnd, &bounds);
    DrawEdge(dc.Get(), &bounds, BDR_SUNKENOUTER, BF_RECT);
    InflateRect(&bounds, -1, -1);
    DrawEdge(dc.Get(), &bounds, BDR_RAISEDINNER, BF_RECT);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK GroupBoxSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR) {
  if (IsChildNotification(message)) return SendMessageA(GetParent(hwnd), message, wParam, lParam);
  if (message == WM_ERASEBKGND) {
    // A group box paints only its frame and caption; the rest is ours to fill.
    RECT bounds;
    GetClientRect(hwnd, &bounds);
    FillRect(reinterpret_cast<HDC>(wParam), &bounds, GetSysColorBrush(COLOR_BTNFACE));
    return 1;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, GroupBoxSubclassProc, id);
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterPanelClass() {
  WNDCLASSA windowClass{};
  // The bevel runs along every edge: a new size moves two of them, so the
  // whole panel is painted again, not only the strip that a resize uncovers.
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = PanelProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kPanelClass;
  win32kit::RegisterClassOnce(windowClass);
}

void MakeGroupBoxAParent(HWND box) { SetWindowSubclass(box, GroupBoxSubclassProc, 0, 0); }

}  // namespace app
