// The edit control's context menu: each item sends the pane the message
// that does the same from a program, enabled where that message would act
// (a read-only pane only copies and selects).
#include <windowsx.h>

#include "logpane/win32/clipboard.h"
#include "logpane/win32/log_pane_window.h"
#include "win32kit/owners.h"

namespace logpane {

void LogPaneWindow::ShowContextMenu(LPARAM screenPoint) {
  POINT at{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
  if (GetFocus() != Window() && !TakeFocus()) return;
  if (at.x == -1 && at.y == -1) {
    // From the keyboard: at the caret, or the text's corner while the caret
    // is out of view.
    const std::ptrdiff_t row = view_.CaretRowInView();
    at = row < 0 || row >= visibleRows_
             ? POINT{format_.left, format_.top}
             : POINT{format_.left + view_.XInRow(view_.Caret()),
                     format_.top + static_cast<int>(row + 1) * rowHeight_};
    ClientToScreen(Window(), &at);
  }
  const bool editable = !ReadOnly();
  const bool selection = view_.SelectionStart() != view_.SelectionEnd();
  const bool everything =
      view_.SelectionStart() == 0 && view_.SelectionEnd() == view_.Text().Size();
  // Each item's id is the message that it sends.
  const win32kit::Menu menu(CreatePopupMenu());
  const auto add = [&](UINT id, const char* text, bool enabled) {
    AppendMenuA(menu.Get(), MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id, text);
  };
  add(WM_UNDO, "&Undo", editable && view_.CanUndo());
  AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
  add(WM_CUT, "Cu&t", editable && selection);
  add(WM_COPY, "&Copy", selection);
  add(WM_PASTE, "&Paste", editable && ClipboardHasText());
  add(WM_CLEAR, "&Delete", editable && selection);
  AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
  add(EM_SETSEL, "Select &All", !everything);
  const UINT chosen =
      static_cast<UINT>(TrackPopupMenu(menu.Get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                       at.x, at.y, 0, Window(), nullptr));
  if (chosen == EM_SETSEL)
    SendMessageA(Window(), EM_SETSEL, 0, -1);
  else if (chosen != 0)
    SendMessageA(Window(), chosen, 0, 0);
}

}  // namespace logpane
