#include "logpane/win32/log_pane.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "logpane/log_view.h"
#include "win32kit/owners.h"
#include "win32kit/window_class.h"

namespace logpane {
namespace {

// Room between the border and the text on every side, as the edit control
// leaves it inside a sunken border.
constexpr int kInset = 1;

// The text as 8-bit bytes on the clipboard.
void CopyToClipboard(HWND window, const std::string& text) {
  if (text.empty() || !OpenClipboard(window)) return;
  EmptyClipboard();
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    if (SetClipboardData(CF_TEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
}

std::string ClipboardText(HWND window) {
  std::string text;
  if (!OpenClipboard(window)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
      text = bytes;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

constexpr std::size_t kNothingAppended = static_cast<std::size_t>(-1);
// The pixel that appends invalidate to bring the next paint.
constexpr RECT kAppendMark{0, 0, 1, 1};
// Appends are shown together a moment after the first of them: a paint hides
// and shows the caret, which under Wine costs more than the append itself.
constexpr UINT_PTR kShowAppendsTimer = 1;
constexpr UINT kShowAppendsDelayMs = 15;

bool KeyDown(int key) { return GetKeyState(key) < 0; }

std::ptrdiff_t RowsDown(int y, int rowHeight) {
  return y >= 0 ? y / rowHeight : -((rowHeight - 1 - y) / rowHeight);
}

class LogPane {
 public:
  explicit LogPane(HWND window) : window_(window) { MeasureFont(); }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void MeasureFont();
  void UpdateGeometry();
  // Anything may look different: the next paint paints every row.
  void Changed() {
    repaintAll_ = true;
    InvalidateRect(window_, nullptr, FALSE);
  }
  void Append(std::string_view bytes);
  void Paint();
  void PaintRow(HDC dc, RowSpan row, int y, int right, bool showSelection);
  void PlaceCaret();
  std::size_t OffsetAtPoint(int x, int y) {
    return view_.OffsetAt(RowsDown(y - kInset, rowHeight_), x - kInset);
  }
  void OnKeyDown(WPARAM key);
  void OnChar(char c);
  void Copy() { CopyToClipboard(window_, view_.Selected()); }
  void Cut() {
    Copy();
    view_.ReplaceSelection({});
  }
  LRESULT LineLength(int index);

  HWND window_;
  LogView view_;
  HFONT font_ = nullptr;
  int rowHeight_ = 13;
  int visibleRows_ = 1;
  int wheelRest_ = 0;
  bool hasCaret_ = false;
  bool appendsWaiting_ = false;
  // Where the caret was put last; moving it costs, so it moves only when its
  // place changes.
  POINT caretAt_{-1, -1};
  // What the last paint left on screen: the top row's first offset, and
  // whether only appends (from `appendedFrom_` on) changed anything since.
  bool repaintAll_ = true;
  std::size_t paintedTop_ = 0;
  std::size_t appendedFrom_ = kNothingAppended;
};

void LogPane::MeasureFont() {
  const win32kit::WindowDc dc(window_);
  const win32kit::SelectedObject selected(
      dc.Get(), font_ != nullptr ? static_cast<HGDIOBJ>(font_) : GetStockObject(SYSTEM_FONT));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc.Get(), &metrics);
  rowHeight_ = std::max<int>(metrics.tmHeight, 1);
  Glyphs glyphs;
  INT widths[256] = {};
  GetCharWidth32A(dc.Get(), 0, 255, widths);
  std::copy(std::begin(widths), std::end(widths), glyphs.widths.begin());
  // Control characters (a lone CR or LF among them) take no room, as in the
  // edit control; a tab goes to its stop.
  std::fill(glyphs.widths.begin(), glyphs.widths.begin() + 0x20, 0);
  // The edit control's tab stops: every 32 dialog units, 8 average characters.
  glyphs.tabStop = 8 * std::max<int>(metrics.tmAveCharWidth, 1);
  view_.SetGlyphs(glyphs);
  if (hasCaret_) {
    DestroyCaret();
    CreateCaret(window_, nullptr, 1, rowHeight_);
    caretAt_ = {-1, -1};
    ShowCaret(window_);
  }
}

void LogPane::UpdateGeometry() {
  RECT client{};
  GetClientRect(window_, &client);
  visibleRows_ = std::max<int>((client.bottom - 2 * kInset) / rowHeight_, 1);
  view_.SetGeometry(client.right - 2 * kInset, visibleRows_);
}

void LogPane::Append(std::string_view bytes) {
  // A selection on screen goes with the append: everything is painted anew.
  if (view_.Anchor() != view_.Caret()) repaintAll_ = true;
  if (!repaintAll_ && appendedFrom_ > view_.Text().Size()) appendedFrom_ = view_.Text().Size();
  view_.Append(bytes);
  if (!appendsWaiting_ && SetTimer(window_, kShowAppendsTimer, kShowAppendsDelayMs, nullptr) != 0)
    appendsWaiting_ = true;
  if (!appendsWaiting_) InvalidateRect(window_, &kAppendMark, FALSE);
}

void LogPane::Paint() {
  PAINTSTRUCT paint;
  BeginPaint(window_, &paint);
  // Pixels that the system lost (uncovered, resized) are painted anew too.
  if (!EqualRect(&paint.rcPaint, &kAppendMark)) repaintAll_ = true;
  RECT client{};
  GetClientRect(window_, &client);
  const std::vector<RowSpan> rows = view_.VisibleRows();
  const int rowsBottom = kInset + visibleRows_ * rowHeight_;
  // After appends alone, the rows still on screen move up by the rows the
  // view scrolled, and only the rows from the appended text on are painted:
  // an append costs a few rows, not the whole pane.
  std::size_t firstToPaint = 0;
  if (!repaintAll_) {
    const std::ptrdiff_t scrolled = view_.RowsDown(paintedTop_, rows.front().begin, visibleRows_);
    if (scrolled < 0 || scrolled >= visibleRows_) {
      repaintAll_ = true;
    } else {
      const win32kit::WindowDc dc(window_);
      if (scrolled > 0) {
        const RECT area{0, kInset, client.right, rowsBottom};
        ScrollDC(dc.Get(), 0, -static_cast<int>(scrolled) * rowHeight_, &area, &area, nullptr,
                 nullptr);
      }
      firstToPaint = static_cast<std::size_t>(visibleRows_ - scrolled);
      for (std::size_t row = 0; row < rows.size() && row < firstToPaint; ++row) {
        if (rows[row].end >= appendedFrom_) firstToPaint = row;
      }
    }
  }
  {
    // The window's DC, not the paint DC: the rows to paint may lie outside
    // the area that was invalidated.
    const win32kit::WindowDc windowDc(window_);
    const HDC dc = windowDc.Get();
    const win32kit::SelectedObject selected(
        dc, font_ != nullptr ? static_cast<HGDIOBJ>(font_) : GetStockObject(SYSTEM_FONT));
    // As the edit control does, the selection shows while the pane has the focus.
    const bool showSelection = GetFocus() == window_;
    const RECT above{0, 0, client.right, kInset};
    FillRect(dc, &above, GetSysColorBrush(COLOR_BTNFACE));
    int y = kInset + static_cast<int>(firstToPaint) * rowHeight_;
    // Whole rows only, as in the edit control: a row cut by the bottom edge
    // waits until it is scrolled into view.
    const std::size_t wholeRows = std::min(rows.size(), static_cast<std::size_t>(visibleRows_));
    for (std::size_t row = firstToPaint; row < wholeRows; ++row) {
      PaintRow(dc, rows[row], y, client.right, showSelection);
      y += rowHeight_;
    }
    if (y < client.bottom) {
      const RECT rest{0, y, client.right, client.bottom};
      FillRect(dc, &rest, GetSysColorBrush(COLOR_BTNFACE));
    }
  }
  EndPaint(window_, &paint);
  repaintAll_ = false;
  paintedTop_ = rows.front().begin;
  appendedFrom_ = kNothingAppended;
  PlaceCaret();
}

void LogPane::PaintRow(HDC dc, RowSpan row, int y, int right, bool showSelection) {
  const std::string_view bytes = view_.Bytes(row);
  const Glyphs& glyphs = view_.CurrentGlyphs();
  const std::size_t selectedFrom = showSelection ? view_.SelectionStart() : 0;
  const std::size_t selectedTo = showSelection ? view_.SelectionEnd() : 0;
  const auto isSelected = [&](std::size_t at) {
    return row.begin + at >= selectedFrom && row.begin + at < selectedTo;
  };
  const RECT margin{0, y, kInset, y + rowHeight_};
  FillRect(dc, &margin, GetSysColorBrush(COLOR_BTNFACE));
  int x = kInset;
  std::size_t at = 0;
  // Runs of characters alike in selection, a tab a run of its own.
  while (at < bytes.size()) {
    std::size_t end = at + 1;
    if (bytes[at] != '\t') {
      while (end < bytes.size() && bytes[end] != '\t' && isSelected(end) == isSelected(at)) ++end;
    }
    const int runRight = kInset + XOf(bytes, end, glyphs);
    const bool highlighted = isSelected(at);
    SetBkColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const RECT box{x, y, runRight, y + rowHeight_};
    const bool tab = bytes[at] == '\t';
    ExtTextOutA(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &box, tab ? "" : bytes.data() + at,
                tab ? 0 : static_cast<UINT>(end - at), nullptr);
    x = runRight;
    at = end;
  }
  const RECT rest{x, y, std::max(x, right), y + rowHeight_};
  FillRect(dc, &rest, GetSysColorBrush(COLOR_BTNFACE));
}

void LogPane::PlaceCaret() {
  if (!hasCaret_) return;
  const std::ptrdiff_t row = view_.CaretRowInView();
  // Out of view, the caret waits above the pane.
  const POINT at = row < 0 || row >= visibleRows_
                       ? POINT{0, -2 * rowHeight_}
                       : POINT{kInset + view_.XInRow(view_.Caret()),
                               kInset + static_cast<int>(row) * rowHeight_};
  if (at.x == caretAt_.x && at.y == caretAt_.y) return;
  SetCaretPos(at.x, at.y);
  caretAt_ = at;
}

void LogPane::OnKeyDown(WPARAM key) {
  const bool shift = KeyDown(VK_SHIFT), control = KeyDown(VK_CONTROL);
  switch (key) {
    case VK_LEFT:
      return view_.Move(control ? Motion::WordLeft : Motion::Left, shift);
    case VK_RIGHT:
      return view_.Move(control ? Motion::WordRight : Motion::Right, shift);
    case VK_UP:
      return view_.Move(Motion::Up, shift);
    case VK_DOWN:
      return view_.Move(Motion::Down, shift);
    case VK_HOME:
      return view_.Move(control ? Motion::TextStart : Motion::RowStart, shift);
    case VK_END:
      return view_.Move(control ? Motion::TextEnd : Motion::RowEnd, shift);
    case VK_PRIOR:
      return view_.Move(Motion::PageUp, shift);
    case VK_NEXT:
      return view_.Move(Motion::PageDown, shift);
    case VK_DELETE:
      return shift ? Cut() : view_.DeleteForward();
    case 'A':
      if (control) view_.SelectAll();
      return;
    case VK_INSERT:
      if (control) Copy();
      if (shift) view_.ReplaceSelection(ClipboardText(window_));
      return;
  }
}

void LogPane::OnChar(char c) {
  switch (c) {
    case 0x03:  // Ctrl+C
      return Copy();
    case 0x16:  // Ctrl+V
      return view_.ReplaceSelection(ClipboardText(window_));
    case 0x18:  // Ctrl+X
      return Cut();
    case '\b':
    case '\r':
    case '\t':
      return view_.Type(c);
  }
  // Other control characters type nothing.
  if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) view_.Type(c);
}

LRESULT LogPane::LineLength(int index) {
  if (index != -1) {
    const RowSpan row = view_.Row(view_.RowOf(static_cast<std::uint32_t>(index)));
    return static_cast<LRESULT>(row.end - row.begin);
  }
  // The characters left unselected on the rows that hold the selection.
  const RowSpan first = view_.Row(view_.RowOf(view_.SelectionStart()));
  const RowSpan last = view_.Row(view_.RowOf(view_.SelectionEnd()));
  return static_cast<LRESULT>((view_.SelectionStart() - first.begin) +
                              (last.end - std::min(last.end, view_.SelectionEnd())));
}

LRESULT LogPane::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      if (create->lpszName != nullptr) view_.SetText(create->lpszName);
      UpdateGeometry();
      return 0;
    }
    case WM_SIZE:
      UpdateGeometry();
      Changed();
      return 0;
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wParam);
      MeasureFont();
      UpdateGeometry();
      if (LOWORD(lParam)) Changed();
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_TIMER:
      if (wParam != kShowAppendsTimer) break;
      KillTimer(window_, kShowAppendsTimer);
      appendsWaiting_ = false;
      // Any invalid pixel brings the paint, which works out what to show.
      InvalidateRect(window_, &kAppendMark, FALSE);
      return 0;
    case WM_ERASEBKGND:
      // Paint covers every pixel.
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SETFOCUS:
      CreateCaret(window_, nullptr, 1, rowHeight_);
      hasCaret_ = true;
      caretAt_ = {-1, -1};
      ShowCaret(window_);
      Changed();
      return 0;
    case WM_KILLFOCUS:
      hasCaret_ = false;
      DestroyCaret();
      Changed();
      return 0;
    case WM_ENABLE:
    case WM_SYSCOLORCHANGE:
      Changed();
      return 0;
    case WM_GETDLGCODE: {
      // Enter is the pane's; Tab is not: it moves the focus.
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      if (msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
        code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_KEYDOWN:
      OnKeyDown(wParam);
      Changed();
      return 0;
    case WM_CHAR:
      OnChar(static_cast<char>(wParam));
      Changed();
      return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != window_) SetFocus(window_);
      SetCapture(window_);
      const std::size_t at = OffsetAtPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      view_.Select((wParam & MK_SHIFT) != 0 ? view_.Anchor() : at, at);
      view_.ScrollCaretIntoView();
      Changed();
      return 0;
    }
    case WM_MOUSEMOVE:
      if (GetCapture() == window_) {
        int y = GET_Y_LPARAM(lParam);
        // Dragged past an edge, the view follows one row a move.
        const int bottom = kInset + visibleRows_ * rowHeight_;
        if (y < kInset) view_.ScrollRows(-1);
        if (y >= bottom) view_.ScrollRows(1);
        y = std::clamp(y, kInset, bottom - 1);
        view_.Select(view_.Anchor(), OffsetAtPoint(GET_X_LPARAM(lParam), y));
        Changed();
      }
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window_) ReleaseCapture();
      return 0;
    case WM_LBUTTONDBLCLK:
      view_.SelectWordAt(OffsetAtPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      Changed();
      return 0;
    case WM_MOUSEWHEEL: {
      UINT rowsPerNotch = 3;
      SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &rowsPerNotch, 0);
      wheelRest_ += GET_WHEEL_DELTA_WPARAM(wParam);
      const int notches = wheelRest_ / WHEEL_DELTA;
      wheelRest_ -= notches * WHEEL_DELTA;
      view_.ScrollRows(-static_cast<std::ptrdiff_t>(notches) * static_cast<int>(rowsPerNotch));
      Changed();
      return 0;
    }
    case WM_COPY:
      Copy();
      return 0;
    case WM_CUT:
      Cut();
      Changed();
      return 0;
    case WM_PASTE:
      view_.ReplaceSelection(ClipboardText(window_));
      Changed();
      return 0;
    case WM_CLEAR:
      view_.ReplaceSelection({});
      Changed();
      return 0;
    case WM_SETTEXT:
      view_.SetText(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
      Changed();
      return TRUE;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(view_.Text().Size());
    case WM_GETTEXT: {
      if (wParam == 0 || lParam == 0) return 0;
      const std::size_t count = std::min<std::size_t>(view_.Text().Size(), wParam - 1);
      auto* buffer = reinterpret_cast<char*>(lParam);
      std::memcpy(buffer, view_.Text().Text().data(), count);
      buffer[count] = '\0';
      return static_cast<LRESULT>(count);
    }
    case EM_GETSEL: {
      const std::size_t start = view_.SelectionStart(), end = view_.SelectionEnd();
      if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
      if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
      return start > 0xFFFF || end > 0xFFFF ? -1 : static_cast<LRESULT>(MAKELONG(start, end));
    }
    case EM_SETSEL:
      // Start -1 drops the selection where the caret stands; other values
      // past the end (end -1 among them) stand for the end.
      if (static_cast<int>(wParam) == -1)
        view_.Select(view_.Caret(), view_.Caret());
      else
        view_.Select(static_cast<std::uint32_t>(wParam), static_cast<std::uint32_t>(lParam));
      Changed();
      return 0;
    case EM_REPLACESEL:
      view_.ReplaceSelection(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
      Changed();
      return 0;
    case EM_SCROLLCARET:
      view_.ScrollCaretIntoView();
      Changed();
      return 0;
    case EM_LINESCROLL:
      view_.ScrollRows(static_cast<int>(lParam));
      Changed();
      return TRUE;
    case EM_SCROLL: {
      const std::size_t before = view_.FirstVisibleRow();
      const std::ptrdiff_t page = std::max(visibleRows_ - 1, 1);
      switch (wParam) {
        case SB_LINEUP:
          view_.ScrollRows(-1);
          break;
        case SB_LINEDOWN:
          view_.ScrollRows(1);
          break;
        case SB_PAGEUP:
          view_.ScrollRows(-page);
          break;
        case SB_PAGEDOWN:
          view_.ScrollRows(page);
          break;
        default:
          return FALSE;
      }
      Changed();
      const auto moved = static_cast<std::ptrdiff_t>(view_.FirstVisibleRow()) -
                         static_cast<std::ptrdiff_t>(before);
      return MAKELRESULT(static_cast<WORD>(moved), TRUE);
    }
    case EM_GETLINECOUNT:
      return static_cast<LRESULT>(view_.RowCount());
    case EM_LINEINDEX: {
      const std::size_t row = static_cast<int>(wParam) == -1 ? view_.RowOf(view_.Caret())
                                                             : static_cast<std::uint32_t>(wParam);
      if (row >= view_.RowCount()) return -1;
      return static_cast<LRESULT>(view_.Row(row).begin);
    }
    case EM_LINELENGTH:
      return LineLength(static_cast<int>(wParam));
    case EM_LINEFROMCHAR:
      return static_cast<LRESULT>(view_.RowOf(static_cast<int>(wParam) == -1
                                                  ? view_.SelectionStart()
                                                  : static_cast<std::uint32_t>(wParam)));
    case EM_GETLINE: {
      const std::size_t row = static_cast<std::uint32_t>(wParam);
      auto* buffer = reinterpret_cast<char*>(lParam);
      if (buffer == nullptr || row >= view_.RowCount()) return 0;
      WORD room = 0;
      std::memcpy(&room, buffer, sizeof room);
      const std::string_view bytes = view_.Bytes(view_.Row(row));
      const std::size_t count = std::min<std::size_t>(bytes.size(), room);
      std::memcpy(buffer, bytes.data(), count);
      if (count < room) buffer[count] = '\0';
      return static_cast<LRESULT>(count);
    }
    case EM_GETFIRSTVISIBLELINE:
      return static_cast<LRESULT>(view_.FirstVisibleRow());
    case EM_POSFROMCHAR: {
      // As in the edit control, the end of the text is no character.
      const std::size_t offset = static_cast<std::uint32_t>(wParam);
      if (offset >= view_.Text().Size()) return -1;
      const LogView::Place place = view_.PlaceOf(offset);
      return static_cast<LRESULT>(MAKELONG(static_cast<SHORT>(kInset + place.x),
                                           static_cast<SHORT>(kInset + place.row * rowHeight_)));
    }
    case EM_CHARFROMPOS: {
      RECT client{};
      GetClientRect(window_, &client);
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (!PtInRect(&client, point)) return -1;
      const std::size_t offset = OffsetAtPoint(point.x, point.y);
      return static_cast<LRESULT>(MAKELONG(offset, view_.RowOf(offset)));
    }
    case EM_GETRECT:
      if (lParam != 0) {
        RECT* format = reinterpret_cast<RECT*>(lParam);
        GetClientRect(window_, format);
        *format = {kInset, kInset, format->right - kInset, kInset + visibleRows_ * rowHeight_};
      }
      return 0;
    case EM_SETLIMITTEXT:
      view_.SetLimit(static_cast<std::uint32_t>(wParam));
      return 0;
    case EM_GETLIMITTEXT:
      return view_.Limit() != 0 ? static_cast<LRESULT>(view_.Limit()) : 0xFFFFFFFF;
    case EM_GETMODIFY:
      return view_.Modified() ? TRUE : FALSE;
    case EM_SETMODIFY:
      view_.SetModified(wParam != 0);
      return 0;
    case EM_CANUNDO:
    case EM_UNDO:
    case WM_UNDO:
      // Nothing to undo: the pane keeps no history.
      return FALSE;
    case EM_EMPTYUNDOBUFFER:
      return 0;
    case LPM_APPEND:
      Append(std::string_view(reinterpret_cast<const char*>(lParam), wParam));
      return 0;
    case LPM_ATLINESTART:
      return view_.Text().EndsAtLineStart() ? TRUE : FALSE;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

LRESULT CALLBACK LogPaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* pane = reinterpret_cast<LogPane*>(GetWindowLongPtrA(window, 0));
  try {
    if (message == WM_NCCREATE) {
      pane = new LogPane(window);
      SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(pane));
    }
    if (pane == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrA(window, 0, 0);
      delete pane;
      return DefWindowProcA(window, message, wParam, lParam);
    }
    return pane->Handle(message, wParam, lParam);
  } catch (...) {
    // Out of memory for the text: the edit is not made, and nothing leaves
    // the window procedure.
    return message == WM_NCCREATE ? FALSE : 0;
  }
}

}  // namespace

void RegisterLogPaneClass() {
  WNDCLASSA windowClass{};
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = LogPaneProc;
  windowClass.cbWndExtra = sizeof(LogPane*);
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursor(nullptr, IDC_IBEAM);
  windowClass.lpszClassName = kLogPaneClass;
  win32kit::RegisterClassOnce(windowClass);
}

}  // namespace logpane
