// Appends and painting. Every pixel is drawn inside WM_PAINT (or into the DC
// of WM_PRINTCLIENT): the system hides the caret around a paint, so no
// caret marks stay in the text. Appends are shown in batches: the rows on
// screen move up by the rows the view scrolled, and only the rows from the
// first changed line on are painted, so an append costs a few rows.
#include <algorithm>
#include <vector>

#include "logpane/row_wrap.h"
#include "logpane/win32/log_pane_window.h"
#include "win32kit/owners.h"

namespace logpane {
namespace {

constexpr UINT kShowAppendsDelayMs = 15;

// The text's background: the button face of the window around the log, as
// the design has it. A contrast theme guarantees only matching pairs (window
// with window text, button face with button text), so there the log takes
// the window's, under its window text. Asked at every paint: a theme that
// changes repaints the log (WM_SYSCOLORCHANGE) and shows at once.
int TextBackground() {
  HIGHCONTRASTA contrast{sizeof contrast, 0, nullptr};
  const bool contrastTheme =
      SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
      (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
  return contrastTheme ? COLOR_WINDOW : COLOR_BTNFACE;
}

}  // namespace

void LogPaneWindow::AppendLine(std::string_view text) {
  const bool selectionGoes = view_.Anchor() != view_.Caret() && !dragging_;
  view_.AppendLine(text);
  appendsToShow_ = true;
  // A selection on screen goes with the append: everything is painted anew.
  if (selectionGoes) Changed();
  if (!appendsWaiting_ && SetTimer(Window(), kShowAppendsTimer, kShowAppendsDelayMs, nullptr) != 0)
    appendsWaiting_ = true;
  if (!appendsWaiting_) ShowAppends();
}

void LogPaneWindow::ShowAppends() {
  KillTimer(Window(), kShowAppendsTimer);
  appendsWaiting_ = false;
  if (!appendsToShow_) return;
  appendsToShow_ = false;
  // An append that goes on with the last line may wrap rows above the new
  // text anew: the core knows from where.
  const std::size_t changedFrom = view_.TakeChangedFrom();
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, Window(), OBJID_CLIENT, CHILDID_SELF);
  automation_.TextChanged();
  // Pixels already waiting for a paint would be moved by the scroll.
  if (wholeInvalid_ || GetUpdateRect(Window(), nullptr, FALSE)) return Changed();
  const std::vector<RowSpan> rows = view_.VisibleRows();
  const std::ptrdiff_t scrolled = view_.RowsDown(shownTop_, rows.front().begin, visibleRows_);
  if (scrolled < 0 || scrolled >= visibleRows_) return Changed();
  RECT client{};
  GetClientRect(Window(), &client);
  if (scrolled > 0) {
    const RECT area = RowsArea();
    // Scrolling moves the caret's pixels with the text unless it is hidden.
    HideCaret(Window());
    ScrollWindowEx(Window(), 0, -static_cast<int>(scrolled) * rowHeight_, &area, &area, nullptr,
                   nullptr, 0);
    ShowCaret(Window());
    shownTop_ = rows.front().begin;
  }
  std::size_t first = static_cast<std::size_t>(visibleRows_ - scrolled);
  for (std::size_t row = 0; row < rows.size() && row < first; ++row) {
    if (rows[row].end >= changedFrom) first = row;
  }
  const RECT changed{0, format_.top + static_cast<int>(first) * rowHeight_, client.right,
                     client.bottom};
  InvalidateRect(Window(), &changed, FALSE);
}

void LogPaneWindow::Paint() {
  if (appendsToShow_) ShowAppends();
  {
    const win32kit::PaintDc painting(Window());
    shownTop_ = PaintRows(painting.Get(), painting.Area());
    wholeInvalid_ = false;
    // Edits other than appends invalidate every row: what they changed is painted.
    view_.TakeChangedFrom();
    PlaceCaret();
  }
  // Screen readers hear of the changes once the paint is over: once for
  // all that one turn of the message loop changed.
  automation_.Flush(view_.Anchor(), view_.Caret());
}

void LogPaneWindow::PrintClient(HDC dc) {
  RECT client{};
  GetClientRect(Window(), &client);
  PaintRows(dc, client);
}

std::size_t LogPaneWindow::PaintRows(HDC dc, const RECT& area) {
  RECT client{};
  GetClientRect(Window(), &client);
  const std::vector<RowSpan> rows = view_.VisibleRows();
  const win32kit::SelectedObject selected(
      dc, font_ != nullptr ? static_cast<HGDIOBJ>(font_) : GetStockObject(SYSTEM_FONT));
  // As the edit control does, the selection shows while the pane has the focus.
  const bool showSelection = GetFocus() == Window();
  const int background = TextBackground();
  const RECT above{0, 0, client.right, format_.top};
  FillRect(dc, &above, GetSysColorBrush(background));
  // The text stays inside the formatting rectangle.
  const int textRight = std::min<int>(format_.right, client.right);
  int y = format_.top;
  // Whole rows only, as in the edit control: a row cut by the bottom edge
  // waits until it is scrolled into view.
  const std::size_t wholeRows = std::min(rows.size(), static_cast<std::size_t>(visibleRows_));
  for (std::size_t row = 0; row < wholeRows; ++row, y += rowHeight_) {
    if (y + rowHeight_ > area.top && y < area.bottom)
      PaintRow(dc, rows[row], y, textRight, client.right, showSelection, background);
  }
  if (y < client.bottom) {
    const RECT rest{0, y, client.right, client.bottom};
    FillRect(dc, &rest, GetSysColorBrush(background));
  }
  if (drawnBorder_) FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
  return rows.front().begin;
}

void LogPaneWindow::PaintRow(HDC dc, RowSpan row, int y, int textRight, int right,
                             bool showSelection, int background) {
  const std::string_view bytes = view_.Bytes(row);
  const Glyphs& glyphs = view_.CurrentGlyphs();
  const std::size_t selectedFrom = showSelection ? view_.SelectionStart() : 0;
  const std::size_t selectedTo = showSelection ? view_.SelectionEnd() : 0;
  const auto isSelected = [&](std::size_t at) {
    return row.begin + at >= selectedFrom && row.begin + at < selectedTo;
  };
  const int origin = format_.left;
  const RECT margin{0, y, origin, y + rowHeight_};
  FillRect(dc, &margin, GetSysColorBrush(background));
  // One walk from left to right, in whole characters: runs of characters
  // alike in selection, and runs of tabs, which show as blank boxes.
  int x = 0;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const bool tabs = bytes[at] == '\t';
    const bool highlighted = isSelected(at);
    const int left = x;
    std::size_t end = at;
    // Past the text's right edge nothing shows: the walk ends there.
    while (end < bytes.size() && (bytes[end] == '\t') == tabs && isSelected(end) == highlighted &&
           origin + x < textRight) {
      const std::size_t length = CharLength(bytes, end, glyphs.leadBytes);
      x = NextX(x, bytes, end, length, glyphs);
      end += length;
    }
    SetBkColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHT : background));
    SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const RECT box{origin + left, y, std::min(origin + x, textRight), y + rowHeight_};
    ExtTextOutA(dc, box.left, y, ETO_OPAQUE | ETO_CLIPPED, &box, tabs ? "" : bytes.data() + at,
                tabs ? 0 : static_cast<UINT>(end - at), nullptr);
    at = end;
    if (origin + x >= textRight) break;
  }
  const RECT rest{std::min(origin + x, textRight), y, right, y + rowHeight_};
  FillRect(dc, &rest, GetSysColorBrush(background));
}

void LogPaneWindow::PlaceCaret() {
  if (!hasCaret_) return;
  const std::ptrdiff_t row = view_.CaretRowInView();
  // Out of view, the caret waits above the pane.
  const POINT at = row < 0 || row >= visibleRows_
                       ? POINT{0, -2 * rowHeight_}
                       : POINT{format_.left + view_.XInRow(view_.Caret()),
                               format_.top + static_cast<int>(row) * rowHeight_};
  if (at.x == caretAt_.x && at.y == caretAt_.y) return;
  SetCaretPos(at.x, at.y);
  caretAt_ = at;
}

}  // namespace logpane
