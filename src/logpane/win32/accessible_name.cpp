// The pane's name for screen readers. The pane answers WM_GETOBJECT as an
// edit control (log_pane.cpp), so screen readers read it through the
// system's standard proxy for edit controls: role, value, state and
// selection come from the edit messages, and the name from the first static
// control before the box in the window order, visible or not. A hidden one
// names the pane without drawing anything or taking a place in the tab order.
#include <stdexcept>

#include "win32kit/window_text.h"

#include "logpane/win32/log_pane.h"

namespace logpane {

void SetAccessibleName(HWND pane, const char* name) {
  // Just before the pane: after the window that stands before it, or first.
  const HWND before = GetWindow(pane, GW_HWNDPREV);
  const HWND label =
      CreateWindowExA(0, "STATIC", name, WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
                      GetParent(pane), nullptr, GetModuleHandleA(nullptr), nullptr);
  if (label == nullptr) throw std::runtime_error("Cannot create STATIC");
  SetWindowPos(label, before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

std::string AccessibleName(HWND pane) {
  // The nearest static control before the pane in the window order.
  for (HWND before = GetWindow(pane, GW_HWNDPREV); before != nullptr;
       before = GetWindow(before, GW_HWNDPREV)) {
    char className[16] = {};
    GetClassNameA(before, className, sizeof className);
    if (lstrcmpiA(className, "Static") == 0) return win32kit::WindowText(before);
  }
  return {};
}

}  // namespace logpane
