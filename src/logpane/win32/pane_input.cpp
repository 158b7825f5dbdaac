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
  return view_.OffsetAt(RowsDown(y - kInset, rowHeight_), x - kInset);
}

void LogPaneWindow::Copy() const { CopyToClipboard(Window(), view_.Selected()); }

void LogPaneWindow::Cut() {
  Copy();
  Clear();
}

void LogPaneWindow::Paste() {
  view_.ReplaceSelection(ClipboardText(Window()));
  Changed();
}

void LogPaneWindow::Clear() {
  view_.ReplaceSelection({});
  Changed();
}

void LogPaneWindow::OnKeyDown(WPARAM key) {
  const bool shift = KeyDown(VK_SHIFT), control = KeyDown(VK_CONTROL);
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
      if (shift)
        Cut();
      else
        view_.DeleteForward();
      break;
    case 'A':
      if (control) view_.SelectAll();
      break;
    case VK_INSERT:
      if (control) Copy();
      if (shift) Paste();
      break;
    default:
      return;
  }
  Changed();
}

LRESULT LogPaneWindow::OnKeyUp(WPARAM key, LPARAM keyData) {
  // The menu key opens the context menu, at the caret.
  if (key != VK_APPS) return DefaultHandling(WM_KEYUP, key, keyData);
  ShowContextMenu(MAKELPARAM(-1, -1));
  return 0;
}

void LogPaneWindow::OnChar(char c) {
  switch (c) {
    case 0x03:  // Ctrl+C
      return Copy();
    case 0x16:  // Ctrl+V
      return Paste();
    case 0x18:  // Ctrl+X
      return Cut();
    case 0x1A:  // Ctrl+Z
      Undo();
      return;
    case '\b':
    case '\r':
    case '\t':
      break;
    default:
      // Other control characters type nothing.
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return;
  }
  view_.Type(c);
  Changed();
}

void LogPaneWindow::OnButtonDown(WPARAM keys, LPARAM point) {
  if (GetFocus() != Window()) SetFocus(Window());
  SetCapture(Window());
  dragging_ = true;
  dragByWords_ = false;
  // Appends while the button is down leave the user's selection alone.
  view_.HoldSelection(true);
  const std::size_t at = OffsetAtPoint(GET_X_LPARAM(point), GET_Y_LPARAM(point));
  view_.Select((keys & MK_SHIFT) != 0 ? view_.Anchor() : at, at);
  view_.ScrollCaretIntoView();
  Changed();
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
  DragTo(dragPoint_);
  const bool pastAnEdge =
      dragPoint_.y < kInset || dragPoint_.y >= kInset + visibleRows_ * rowHeight_;
  if (pastAnEdge && !dragTimer_)
    dragTimer_ = SetTimer(Window(), kDragTimer, kDragScrollMs, nullptr) != 0;
  if (!pastAnEdge && dragTimer_) {
    KillTimer(Window(), kDragTimer);
    dragTimer_ = false;
  }
}

void LogPaneWindow::DragTo(POINT point) {
  // Past an edge, the view follows one row a move and one row a tick.
  const int bottom = kInset + visibleRows_ * rowHeight_;
  if (point.y < kInset) view_.ScrollRows(-1);
  if (point.y >= bottom) view_.ScrollRows(1);
  const std::size_t at = OffsetAtPoint(point.x, std::clamp<int>(point.y, kInset, bottom - 1));
  if (dragByWords_)
    view_.ExtendByWords(at);
  else
    view_.Select(view_.Anchor(), at);
  Changed();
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
  view_.ScrollRows(-static_cast<std::ptrdiff_t>(notches) * rows);
  Changed();
  return 0;
}

}  // namespace logpane
