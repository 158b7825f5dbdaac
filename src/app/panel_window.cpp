/*
 * Supplies the two container windows that hold the main window's controls. A control notifies its
 * immediate parent, so both window procedures ask IsChildNotification which messages to hand up to
 * the next window. The panel has a window class of its own, registered on first use, while the
 * group box is a system button whose procedure is subclassed. Both start with no size and wait for
 * the caller to place them.
 */
#include "app/panel_window.h"

#include <commctrl.h>

namespace app {
namespace {

constexpr char kPanelClass[] = "QuillomarexPanel";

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
  // SendMessageA waits for the answer, which matters for the colour messages: the brush the main
  // window returns must get back to the control. lParam stays the control's handle, by which the
  // main window tells the senders apart.
  if (IsChildNotification(message)) return SendMessageA(GetParent(hwnd), message, wParam, lParam);
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT bounds;
    GetClientRect(hwnd, &bounds);
    DrawEdge(dc, &bounds, BDR_SUNKENOUTER, BF_RECT);
    // Moves in by the pixel the outer edge took: in a panel of 100 by 34 the inner edge is drawn
    // around 98 by 32.
    InflateRect(&bounds, -1, -1);
    DrawEdge(dc, &bounds, BDR_RAISEDINNER, BF_RECT);
    EndPaint(hwnd, &paint);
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
    // Nonzero says the background is done, so no further erasing follows.
    return 1;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, GroupBoxSubclassProc, id);
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

void RegisterPanelClass(HINSTANCE instance) {
  WNDCLASSA windowClass{};
  // A later panel finds the class here and does not register it again. If registration fails,
  // CreatePanel returns null.
  if (GetClassInfoA(instance, kPanelClass, &windowClass)) return;
  windowClass.lpfnWndProc = PanelProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kPanelClass;
  RegisterClassA(&windowClass);
}

}  // namespace

HWND CreatePanel(HWND parent, int id) {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
  RegisterPanelClass(instance);
  return CreateWindowExA(WS_EX_CONTROLPARENT, kPanelClass, "",
                         WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

HWND CreateGroupBox(HWND parent, int id, const char* caption) {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
  HWND box = CreateWindowExA(
      WS_EX_CONTROLPARENT, "BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | BS_GROUPBOX,
      0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  SetWindowSubclass(box, GroupBoxSubclassProc, 0, 0);
  return box;
}

}  // namespace app
