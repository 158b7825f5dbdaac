// Keys, characters, the mouse and the wheel, as the edit control takes them.
#include <windowsx.h>

#include <algorithm>

#include "logpane/win32/clipboard.h"
#include "logpane/win32/log_pane_window.h"

namespace logpane {
namespace {

// How often a drag past an edge scrolls a row while the mouse stands still.
constexpr UINT kDragScrollMs = 100;

bool KeyDown(int key) { return GetKeyState(key) < 0; }

std::ptrdiff_t RowsDown(int y, int rowHeight) {
  return y >= 0 ? y / rowHeight : -((rowHeight - 1 - y) / rowHeight);
}

}  // namespace

std::size_t LogPaneWindow::OffsetAtPoint(int x, int y) {
  return view_.OffsetAt(RowsDown(y - format_.top, rowHeight_), x - format_.left);
}

void LogPaneWindow::Copy() const { CopyToClipboard(Window(), view_.Selected()); }

void LogPaneWindow::Cut() {
  // As in the edit control, a read-only pane copies what is cut and keeps it.
  Copy();
  if (!ReadOnly()) Clear();
}

void LogPaneWindow::Paste() { ReplaceAndReport(ClipboardText(Window())); }

void LogPaneWindow::Clear() { ReplaceAndReport({}); }

void LogPaneWindow::ReplaceAndReport(std::string_view insertion) {
  const LogView::RowPos top = view_.TopRow();
  Reported(top, view_.ReplaceSelection(insertion));
}

LRESULT LogPaneWindow::OnKeyDown(WPARAM key) {
  // Keys with Alt are the menu's.
  if (KeyDown(VK_MENU)) return 0;
  const bool shift = KeyDown(VK_SHIFT), control = KeyDown(VK_CONTROL);
  const LogView::RowPos top = view_.TopRow();
  EditOutcome outcome;
  switch (key) {
    case VK_LEFT:
      view_.Move(control ? Motion::WordLeft : Motion::Left, shift);
      break;
    case VK_RIGHT:
      view_.Move(control ? Motion::WordRight : Motion::Right, shift);
      break;
    case VK_UP:
      view_.Move(Motion::Up, shift);
      break;
    case VK_DOWN:
      view_.Move(Motion::Down, shift);
      break;
    case VK_HOME:
      view_.Move(control ? Motion::TextStart : Motion::RowStart, shift);
      break;
    case VK_END:
      view_.Move(control ? Motion::TextEnd : Motion::RowEnd, shift);
      break;
    case VK_PRIOR:
      view_.Move(Motion::PageUp, shift);
      break;
    case VK_NEXT:
      view_.Move(Motion::PageDown, shift);
      break;
    case VK_DELETE:
      if (ReadOnly()) return 1;
      if (shift) {
        Cut();
        return 1;
      }
      outcome = view_.DeleteForward();
      break;
    case 'A':
      if (!control) return 1;
      view_.SelectAll();
      break;
    case VK_INSERT:
      if (control) Copy();
      if (shift && !ReadOnly()) Paste();
      return 1;
    case VK_TAB:
    case VK_ESCAPE:
    case VK_RETURN:
      if (dialogMode_) DialogKey(key, shift, control);
      return 1;
    default:
      return 1;
  }
  Reported(top, outcome);
  return 1;
}

void LogPaneWindow::DialogKey(WPARAM key, bool shift, bool control) {
  const DWORD style = Style();
  if ((style & ES_MULTILINE) == 0) return;
  if (key == VK_TAB) {
    SendMessageA(parent_, WM_NEXTDLGCTL, shift, 0);
  } else if (key == VK_ESCAPE) {
    PostMessageA(parent_, WM_CLOSE, 0, 0);
  } else if ((style & ES_WANTRETURN) == 0 && !control) {
    // Enter that the pane does not want presses the dialog's default button.
    const auto defaultId = static_cast<DWORD>(SendMessageA(parent_, DM_GETDEFID, 0, 0));
    const HWND button =
        HIWORD(defaultId) == DC_HASDEFID ? GetDlgItem(parent_, LOWORD(defaultId)) : nullptr;
    if (button == nullptr) return;
    SendMessageA(parent_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button), TRUE);
    PostMessageA(button, WM_KEYDOWN, VK_RETURN, 0);
  }
}

LRESULT LogPaneWindow::OnKeyUp(WPARAM key, LPARAM keyData) {
  // The menu key opens the context menu, at the caret.
  if (key != VK_APPS) return DefaultHandling(WM_KEYUP, key, keyData);
  ShowContextMenu(MAKELPARAM(-1, -1));
  return 0;
}

void LogPaneWindow::OnChar(char c) {
  const bool readOnly = ReadOnly();
  switch (c) {
    case 0x03:  // Ctrl+C
      return Copy();
    case 0x16:  // Ctrl+V
      if (!readOnly) Paste();
      return;
    case 0x18:  // Ctrl+X
      if (!readOnly) Cut();
      return;
    case 0x1A:  // Ctrl+Z
      Undo();
      return;
    case '\r':
      // In a dialog, Enter that the pane does not want is the dialog's.
      if (dialogMode_ && (Style() & ES_WANTRETURN) == 0) return;
      // Read-only, it goes to the start of the next row.
      if (readOnly) {
        const LogView::RowPos top = view_.TopRow();
        view_.Move(Motion::RowStart, false);
        view_.Move(Motion::Down, false);
        Reported(top, {});
        return;
      }
      break;
    case '\t':
      // In a dialog, Tab moves the focus (DialogKey).
      if (readOnly || dialogMode_) return;
      break;
    case '\b':
      if (readOnly) return;
      break;
    default:
      // Other control characters type nothing.
      if (readOnly || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return;
  }
  const LogView::RowPos top = view_.TopRow();
  Reported(top, view_.Type(c));
}

void LogPaneWindow::OnButtonDown(WPARAM keys, LPARAM point) {
  if (GetFocus() != Window() && !TakeFocus()) return;
  const LogView::RowPos top = view_.TopRow();
  SetCapture(Window());
  dragging_ = true;
  dragByWords_ = false;
  // Appends while the button is down leave the user's selection alone.
  view_.HoldSelection(true);
  const std::size_t at = OffsetAtPoint(GET_X_LPARAM(point), GET_Y_LPARAM(point));
  view_.Select((keys & MK_SHIFT) != 0 ? view_.Anchor() : at, at);
  view_.ScrollCaretIntoView();
  Reported(top, {});
}

void LogPaneWindow::OnDoubleClick(LPARAM point) {
  view_.SelectWordAt(OffsetAtPoint(GET_X_LPARAM(point), GET_Y_LPARAM(point)));
  // The button is down again: dragging now goes by whole words.
  SetCapture(Window());
  dragging_ = true;
  dragByWords_ = true;
  view_.HoldSelection(true);
  Changed();
}

void LogPaneWindow::OnMouseMove(LPARAM point) {
  if (!dragging_) return;
  dragPoint_ = {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  const bool pastAnEdge = dragPoint_.y < format_.top || dragPoint_.y >= format_.bottom;
  if (pastAnEdge && !dragTimer_)
    dragTimer_ = SetTimer(Window(), kDragTimer, kDragScrollMs, nullptr) != 0;
  if (!pastAnEdge && dragTimer_) {
    KillTimer(Window(), kDragTimer);
    dragTimer_ = false;
  }
  DragTo(dragPoint_);
}

void LogPaneWindow::DragTo(POINT point) {
  // Past an edge, the view follows one row a move and one row a tick.
  const LogView::RowPos top = view_.TopRow();
  if (point.y < format_.top) view_.ScrollRows(-1);
  if (point.y >= format_.bottom) view_.ScrollRows(1);
  const std::size_t at =
      OffsetAtPoint(point.x, std::clamp<int>(point.y, format_.top, format_.bottom - 1));
  if (dragByWords_)
    view_.ExtendByWords(at);
  else
    view_.Select(view_.Anchor(), at);
  Reported(top, {});
}

void LogPaneWindow::OnDragTimer() {
  if (dragging_) DragTo(dragPoint_);
}

void LogPaneWindow::OnButtonUp() {
  if (GetCapture() == Window()) ReleaseCapture();
  OnCaptureLost();
}

void LogPaneWindow::OnCaptureLost() {
  if (!dragging_) return;
  dragging_ = false;
  if (dragTimer_) KillTimer(Window(), kDragTimer);
  dragTimer_ = false;
  view_.HoldSelection(false);
}

LRESULT LogPaneWindow::OnWheel(WPARAM wParam, LPARAM lParam) {
  // Zoom and sideways scrolling are the system's.
  if ((GET_KEYSTATE_WPARAM(wParam) & (MK_CONTROL | MK_SHIFT)) != 0)
    return DefaultHandling(WM_MOUSEWHEEL, wParam, lParam);
  UINT rowsPerNotch = 3;
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &rowsPerNotch, 0);
  wheelRest_ += GET_WHEEL_DELTA_WPARAM(wParam);
  const int notches = wheelRest_ / WHEEL_DELTA;
  wheelRest_ -= notches * WHEEL_DELTA;
  if (notches == 0) return 0;
  // Turned away from the user, the wheel shows what is above.
  const std::ptrdiff_t rows = rowsPerNotch == WHEEL_PAGESCROLL
                                  ? view_.PageRows()
                                  : static_cast<std::ptrdiff_t>(rowsPerNotch);
  const LogView::RowPos top = view_.TopRow();
  view_.ScrollRows(-static_cast<std::ptrdiff_t>(notches) * rows);
  Reported(top, {});
  return 0;
}

}  // namespace logpane
