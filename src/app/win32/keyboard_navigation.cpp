#include "app/win32/keyboard_navigation.h"

#include <algorithm>
#include <cstring>

namespace app {
namespace {

bool HasClass(HWND window, const char* className) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  return _stricmp(name, className) == 0;
}

bool IsSingleLineEdit(HWND window) {
  return HasClass(window, "Edit") && (GetWindowLongA(window, GWL_STYLE) & ES_MULTILINE) == 0;
}

bool IsKeyDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace

bool HandleNavigationKey(const MSG& msg, std::span<const HWND> tabOrder) {
  if (msg.message != WM_KEYDOWN) return false;
  const auto current = std::find(tabOrder.begin(), tabOrder.end(), msg.hwnd);
  if (current == tabOrder.end()) return false;

  if (msg.wParam == VK_TAB && !IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU)) {
    const auto count = static_cast<std::ptrdiff_t>(tabOrder.size());
    const std::ptrdiff_t step = IsKeyDown(VK_SHIFT) ? count - 1 : 1;
    HWND next = tabOrder[(current - tabOrder.begin() + step) % count];
    // Windows hides focus rectangles until the keyboard is used, and it is
    // the dialog manager that shows them on Tab: this loop must ask for it.
    SendMessageA(GetAncestor(msg.hwnd, GA_ROOT), WM_CHANGEUISTATE,
                 MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    SetFocus(next);
    // A text box entered from the keyboard has its whole text selected.
    if (IsSingleLineEdit(next)) SendMessageA(next, EM_SETSEL, 0, -1);
    return true;
  }
  if (msg.wParam == VK_RETURN && HasClass(msg.hwnd, "Button")) {
    SendMessageA(msg.hwnd, BM_CLICK, 0, 0);
    return true;
  }
  return false;
}

}  // namespace app
