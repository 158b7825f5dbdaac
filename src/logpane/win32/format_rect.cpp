// The formatting rectangle, where the rows of text stand, and the margins,
// by the edit control's rules: the client area (or the rectangle that
// EM_SETRECT gives) less the room a border takes, less the margins, in whole
// rows.
#include <algorithm>

#include "logpane/win32/log_pane_window.h"
#include "win32kit/owners.h"

namespace logpane {
namespace {

// The letters that the system's average character width is measured by.
constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// EC_USEFONTINFO takes an empty client area for one this wide.
constexpr int kWidthOfAnEmptyPane = 80;

}  // namespace

void LogPaneWindow::SetFormatRect(const RECT* wanted) {
  RECT client{};
  GetClientRect(Window(), &client);
  RECT format = client;
  // A rectangle taller than the client area leaves the border's room alone.
  bool taller = false;
  if (wanted != nullptr && !IsRectEmpty(wanted)) {
    format = *wanted;
    taller = format.bottom - format.top > client.bottom - client.top;
  }
  // A sunken edge keeps a pixel between it and the text; a plain border, the
  // border's width and a pixel. Either gives up its room above and below
  // when the rectangle is too low for a row and that room.
  const auto exStyle = static_cast<DWORD>(GetWindowLongA(Window(), GWL_EXSTYLE));
  if ((exStyle & WS_EX_CLIENTEDGE) != 0 && !taller) {
    InflateRect(&format, -1, 0);
    if (format.bottom - format.top >= rowHeight_ + 2) InflateRect(&format, 0, -1);
  } else if (drawnBorder_) {
    const int across = GetSystemMetrics(SM_CXBORDER) + 1, down = GetSystemMetrics(SM_CYBORDER) + 1;
    InflateRect(&format, -across, 0);
    if (format.bottom - format.top >= rowHeight_ + 2 * down) InflateRect(&format, 0, -down);
  }
  format.left += leftMargin_;
  format.right -= rightMargin_;
  format_ = format;
  FitFormatRect();
}

void LogPaneWindow::FitFormatRect() {
  // At least a character wide and a row high; whole rows.
  format_.right = std::max<LONG>(format_.right, format_.left + averageWidth_);
  visibleRows_ = std::max<int>((format_.bottom - format_.top) / rowHeight_, 1);
  format_.bottom = format_.top + visibleRows_ * rowHeight_;
  view_.SetGeometry(format_.right - format_.left, visibleRows_);
}

void LogPaneWindow::SetMargins(WPARAM which, WORD left, WORD right) {
  const auto [fontLeft, fontRight] =
      left == EC_USEFONTINFO || right == EC_USEFONTINFO ? FontMargins() : std::pair{0, 0};
  if ((which & EC_LEFTMARGIN) != 0) {
    format_.left -= leftMargin_;
    leftMargin_ = left == EC_USEFONTINFO ? fontLeft : left;
    format_.left += leftMargin_;
  }
  if ((which & EC_RIGHTMARGIN) != 0) {
    format_.right += rightMargin_;
    rightMargin_ = right == EC_USEFONTINFO ? fontRight : right;
    format_.right -= rightMargin_;
  }
  if ((which & (EC_LEFTMARGIN | EC_RIGHTMARGIN)) != 0) FitFormatRect();
}

std::pair<int, int> LogPaneWindow::FontMargins() const {
  // The system font and bitmap fonts draw inside their cells: no margins.
  if (font_ == nullptr) return {0, 0};
  const win32kit::WindowDc dc(Window());
  const win32kit::SelectedObject selected(dc.Get(), font_);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc.Get(), &metrics);
  if ((metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) == 0) return {0, 0};
  // Half an average character on each side, where the pane is wide enough
  // for both and two characters more; else the margins stay as they are.
  SIZE size{};
  GetTextExtentPoint32A(dc.Get(), kAlphabet, sizeof kAlphabet - 1, &size);
  const int average = (size.cx / 26 + 1) / 2;
  RECT client{};
  GetClientRect(Window(), &client);
  const int width = IsRectEmpty(&client) ? kWidthOfAnEmptyPane : client.right - client.left;
  if (width < 2 * (average / 2) + 2 * average) return {leftMargin_, rightMargin_};
  return {average / 2, average / 2};
}

RECT LogPaneWindow::RowsArea() const {
  RECT client{};
  GetClientRect(Window(), &client);
  if (drawnBorder_) InflateRect(&client, -1, -1);
  RECT area{};
  const RECT rows{client.left, format_.top, client.right, format_.bottom};
  IntersectRect(&area, &rows, &client);
  return area;
}

}  // namespace logpane
