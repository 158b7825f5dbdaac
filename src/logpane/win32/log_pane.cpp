#include "logpane/win32/log_pane.h"

#include <algorithm>
#include <iterator>

#include "logpane/win32/log_pane_window.h"
#include "win32kit/owners.h"
#include "win32kit/window_class.h"

namespace logpane {
namespace {

// The place of "Edit" in the system's table of classes that screen readers
// know (OBJID_QUERYCLASSNAMEIDX): their standard proxy for an edit control
// then reads the pane through the edit messages it answers.
constexpr LRESULT kEditClassIndex = 65536 + 4;

// A trail byte that makes a drawn character after every lead byte of the
// double-byte code pages, to measure their width by.
constexpr char kTypicalTrailByte = '\x9F';

// The lead bytes of the program's ANSI code page; none in a single-byte one.
LeadBytes CodePageLeadBytes() {
  LeadBytes lead{};
  CPINFO info{};
  if (!GetCPInfo(CP_ACP, &info) || info.MaxCharSize != 2) return lead;
  for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2) {
    for (int byte = info.LeadByte[i]; byte <= info.LeadByte[i + 1]; ++byte) lead[byte] = true;
  }
  return lead;
}

}  // namespace

FailureReport LogPaneWindow::failureReport_ = nullptr;

void RegisterLogPaneClass(FailureReport report) {
  LogPaneWindow::SetFailureReport(report);
  WNDCLASSA windowClass{};
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = LogPaneWindow::Procedure();
  windowClass.cbWndExtra = sizeof(LogPaneWindow*);
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursor(nullptr, IDC_IBEAM);
  windowClass.lpszClassName = kLogPaneClass;
  win32kit::RegisterClassOnce(windowClass);
}

uia::IRawElementProviderSimple* AutomationProviderOf(HWND pane) {
  // The pane's object, kept in its window's extra bytes.
  auto* window = reinterpret_cast<LogPaneWindow*>(GetWindowLongPtrA(pane, 0));
  return window != nullptr ? window->AutomationProvider() : nullptr;
}

void AppendLine(HWND pane, std::string_view text) {
  SendMessageA(pane, LPM_APPENDLINE, text.size(), reinterpret_cast<LPARAM>(text.data()));
}

LRESULT LogPaneWindow::HandleFailure(UINT message, std::exception_ptr failure) noexcept {
  // A paint that failed would come back at once, and fail again.
  if (message == WM_PAINT) ValidateRect(Window(), nullptr);
  if (message == WM_NCCREATE) return FALSE;
  if (message == WM_CREATE) return -1;
  if (failureReport_ != nullptr) failureReport_(Window(), failure);
  return 0;
}

LRESULT LogPaneWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      return OnNcCreate(*reinterpret_cast<const CREATESTRUCTA*>(lParam), wParam, lParam);
    case WM_CREATE:
      return OnCreate(*reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_SIZE:
      OnSize(wParam);
      return 0;
    case WM_SETFONT:
      SetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_ERASEBKGND:
      // Paint covers every pixel.
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_PRINTCLIENT:
      PrintClient(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_SETFOCUS:
      GainFocus();
      Notify(EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      LoseFocus();
      Notify(EN_KILLFOCUS);
      return 0;
    case WM_SETTINGCHANGE:
      OnSettingChange(wParam);
      return 0;
    case WM_ENABLE:
    case WM_SYSCOLORCHANGE:
      Changed();
      return 0;
    case WM_GETDLGCODE:
      return DialogCode(reinterpret_cast<const MSG*>(lParam));
    case WM_GETOBJECT:
      return AccessibleObject(wParam, lParam);
    case kAutomationCall:
      automation_.RunSentCall(lParam);
      return 0;
    case WM_DESTROY:
      automation_.Disconnect();
      return 0;
    case WM_KEYDOWN:
      return OnKeyDown(wParam);
    case WM_KEYUP:
      return OnKeyUp(wParam, lParam);
    case WM_CHAR:
      OnChar(static_cast<char>(wParam));
      return 1;
    case WM_LBUTTONDOWN:
      OnButtonDown(wParam, lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnDoubleClick(lParam);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(lParam);
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp();
      return 0;
    case WM_CAPTURECHANGED:
      OnCaptureLost();
      return 0;
    case WM_MOUSEWHEEL:
      return OnWheel(wParam, lParam);
    case WM_CONTEXTMENU:
      ShowContextMenu(lParam);
      return 0;
    case LPM_APPENDLINE:
      AppendLine(std::string_view(reinterpret_cast<const char*>(lParam), wParam));
      return 0;
  }
  if (const auto answer = AnswerEditMessage(message, wParam, lParam)) return *answer;
  return DefaultHandling(message, wParam, lParam);
}

void LogPaneWindow::OnSize(WPARAM how) {
  if (how != SIZE_RESTORED && how != SIZE_MAXIMIZED) return;
  SetFormatRect(nullptr);
  Changed();
}

void LogPaneWindow::OnTimer(WPARAM timer) {
  if (timer == kShowAppendsTimer) ShowAppends();
  if (timer == kDragTimer) OnDragTimer();
}

void LogPaneWindow::OnSettingChange(WPARAM setting) {
  if (setting == SPI_SETCARETWIDTH) MakeCaret();
}

LRESULT LogPaneWindow::DialogCode(const MSG* message) {
  // A multi-line edit control wants every key; a dialog that asks with the
  // key's message has the pane act on Tab, Escape and Enter as a dialog's
  // control (DialogKey).
  if (message != nullptr) dialogMode_ = true;
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  if ((Style() & ES_MULTILINE) != 0) code |= DLGC_WANTALLKEYS;
  return code;
}

LRESULT LogPaneWindow::OnNcCreate(const CREATESTRUCTA& create, WPARAM wParam, LPARAM lParam) {
  parent_ = create.hwndParent;
  if ((create.style & WS_BORDER) != 0 && (create.dwExStyle & WS_EX_CLIENTEDGE) == 0) {
    drawnBorder_ = true;
    SetWindowLongA(Window(), GWL_STYLE, static_cast<LONG>(create.style & ~WS_BORDER));
  }
  return DefaultHandling(WM_NCCREATE, wParam, lParam);
}

LRESULT LogPaneWindow::OnCreate(const CREATESTRUCTA& create) {
  if (create.lpszName != nullptr) view_.SetText(create.lpszName);
  MeasureFont();
  SetFormatRect(nullptr);
  return 0;
}

void LogPaneWindow::MeasureFont() {
  const win32kit::WindowDc dc(Window());
  const win32kit::SelectedObject selected(
      dc.Get(), font_ != nullptr ? static_cast<HGDIOBJ>(font_) : GetStockObject(SYSTEM_FONT));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc.Get(), &metrics);
  rowHeight_ = std::max<int>(metrics.tmHeight, 1);
  averageWidth_ = std::max<int>(metrics.tmAveCharWidth, 1);
  Glyphs glyphs;
  INT widths[256] = {};
  GetCharWidth32A(dc.Get(), 0, 255, widths);
  std::copy(std::begin(widths), std::end(widths), glyphs.widths.begin());
  // Control characters (a lone CR or LF among them) take no room, as in the
  // edit control; a tab goes to its stop.
  std::fill(glyphs.widths.begin(), glyphs.widths.begin() + 0x20, 0);
  // The edit control's tab stops: every 32 dialog units, 8 average characters.
  glyphs.tabStop = 8 * std::max<int>(metrics.tmAveCharWidth, 1);
  // In a double-byte code page, a character of two bytes is as wide as the
  // font draws the pair.
  const LeadBytes lead = CodePageLeadBytes();
  for (int byte = 0x80; byte < 0x100; ++byte) {
    if (!lead[byte]) continue;
    const char pair[2] = {static_cast<char>(byte), kTypicalTrailByte};
    SIZE size{};
    GetTextExtentPoint32A(dc.Get(), pair, 2, &size);
    glyphs.doubleByteWidths[byte] = size.cx;
  }
  view_.SetLeadBytes(lead);
  view_.SetGlyphs(glyphs);
  if (hasCaret_) MakeCaret();
}

void LogPaneWindow::SetFont(HFONT font, bool redraw) {
  font_ = font;
  MeasureFont();
  // As in the edit control, a new font sets the formatting rectangle and the
  // margins anew.
  SetFormatRect(nullptr);
  SetMargins(EC_LEFTMARGIN | EC_RIGHTMARGIN, EC_USEFONTINFO, EC_USEFONTINFO);
  if (redraw) Changed();
}

void LogPaneWindow::MakeCaret() {
  if (!hasCaret_) return;
  // As wide as the user asked carets to be.
  DWORD width = 1;
  SystemParametersInfoA(SPI_GETCARETWIDTH, 0, &width, 0);
  DestroyCaret();
  CreateCaret(Window(), nullptr, static_cast<int>(std::max<DWORD>(width, 1)), rowHeight_);
  caretAt_ = {-1, -1};
  PlaceCaret();
  ShowCaret(Window());
}

void LogPaneWindow::GainFocus() {
  hasCaret_ = true;
  MakeCaret();
  Changed();
}

void LogPaneWindow::LoseFocus() {
  hasCaret_ = false;
  DestroyCaret();
  Changed();
}

bool LogPaneWindow::TakeFocus() {
  const HWND self = Window();
  SetFocus(self);
  return IsWindow(self) != FALSE;
}

bool LogPaneWindow::Notify(WORD code) {
  const HWND self = Window();
  SendMessageA(parent_, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(self), code),
               reinterpret_cast<LPARAM>(self));
  return IsWindow(self) != FALSE;
}

void LogPaneWindow::Reported(LogView::RowPos topBefore, EditOutcome outcome) {
  if (outcome.cut && !Notify(EN_MAXTEXT)) return;
  if (outcome.changed) automation_.TextChanged();
  if (outcome.changed && !Notify(EN_UPDATE)) return;
  Changed();
  if (view_.TopRow() != topBefore && !Notify(EN_VSCROLL)) return;
  if (outcome.changed) Notify(EN_CHANGE);
}

LRESULT LogPaneWindow::AccessibleObject(WPARAM flags, LPARAM objectId) {
  if (static_cast<LONG>(objectId) == OBJID_QUERYCLASSNAMEIDX) return kEditClassIndex;
  if (const auto provider = automation_.Answer(flags, objectId)) return *provider;
  return DefaultHandling(WM_GETOBJECT, flags, objectId);
}

void LogPaneWindow::Changed() {
  wholeInvalid_ = true;
  InvalidateRect(Window(), nullptr, FALSE);
}

}  // namespace logpane
