// The main window's life and the handlers of its events: its controls made
// from their rows (form_controls.cpp), placed at every size and density,
// each message dispatched to its handler; the registration with the player,
// the player's notifications, and the TCP link's buttons and commands.
#include "app/win32/mainunit.h"

#include <commctrl.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/dpi_scale.h"
#include "app/form_texts.h"
#include "app/win32/error_report.h"
#include "app/win32/form_font.h"
#include "app/win32/keyboard_navigation.h"
#include "app/win32/panel_window.h"
#include "app/win32/program_icons.h"
#include "app/win32/screen_dpi.h"
#include "logpane/win32/log_pane.h"
#include "player/player_contract.h"
#include "tcplink/seek_command.h"
#include "win32kit/owners.h"
#include "win32kit/window_text.h"
#include "winmsg/notification.h"
#include "winmsg/win32/atom_text.h"
#include "winmsg/win32/queued_notifications.h"
#include "winmsg/win32/registration.h"

namespace app {
namespace {

// Posted by the reader's side when log lines wait for the GUI thread; sent by
// the message loop itself after a wake that failed.
constexpr UINT WM_POSTED_LOG_LINES = WM_APP + 1;

// A label is as large as its text.
void SizeToText(HWND label, HFONT font) {
  const std::string text = win32kit::WindowText(label);
  const win32kit::WindowDc dc(label);
  const win32kit::SelectedObject selected(dc.Get(), font);
  SIZE extent{};
  GetTextExtentPoint32A(dc.Get(), text.data(), static_cast<int>(text.size()), &extent);
  SetWindowPos(label, nullptr, 0, 0, extent.cx, extent.cy, SWP_NOMOVE | SWP_NOZORDER);
}

void Place(HWND control, const Rect& place) {
  MoveWindow(control, place.left, place.top, place.width, place.height, TRUE);
}

// The failure's report, over the window that `window` belongs to.
void ReportFailureTo(HWND window, std::exception_ptr failure) noexcept {
  const HWND owner = GetAncestor(window, GA_ROOT);
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    ShowException(owner, error.what());
  } catch (...) {
    ShowException(owner, "Unexpected failure");
  }
}

constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// The window is made from the design's client area: with the design's
// frame at 96 dpi that is an outer 660 x 400.
SIZE FormOuterSize(int dpi) {
  return OuterSize(Scaled(kFormClientWidth, dpi), Scaled(kFormClientHeight, dpi), kFormStyle, 0,
                   dpi);
}

}  // namespace

TMainForm::TMainForm() : dpi_(SystemDpi()), font_(CreateFormFont(dpi_)) {
  RegisterPanelClass();
  logpane::RegisterLogPaneClass(&ReportFailureTo);
  const SIZE outer = FormOuterSize(dpi_);
  CreateBaseWindow({"QuillomarexMainForm", GetSysColorBrush(COLOR_BTNFACE)}, 0, MAIN_WINDOW_CAPTION,
                   kFormStyle, Scaled(kFormLeft, dpi_), Scaled(kFormTop, dpi_), outer.cx, outer.cy);
  if (Window() == nullptr) {
    if (creationFailure_) std::rethrow_exception(creationFailure_);
    throw std::runtime_error("Cannot create the main window.");
  }
  created_ = true;
  ApplyIcons();
  winmsg::LetPlayerNotificationsIn(Window());
  // Made on a screen of another density than the primary one.
  if (const int dpi = WindowDpi(Window()); dpi != dpi_) {
    RECT place;
    GetWindowRect(Window(), &place);
    const SIZE scaled = FormOuterSize(dpi);
    DpiChanged(dpi, {place.left, place.top, place.left + scaled.cx, place.top + scaled.cy});
  }
}

TMainForm::~TMainForm() {
  // The link's lines have nowhere to go once the window is gone.
  link_.TCPShutdown();
  if (Window() != nullptr) DestroyWindow(Window());
}

void TMainForm::Show(int showCommand) {
  // Only these two start-up commands change how the window first appears.
  const int show = showCommand == SW_SHOWMAXIMIZED     ? SW_SHOWMAXIMIZED
                   : showCommand == SW_SHOWMINNOACTIVE ? SW_SHOWMINNOACTIVE
                                                       : SW_SHOWNORMAL;
  ShowWindow(Window(), show);
  UpdateWindow(Window());
}

bool TMainForm::PreTranslateMessage(const MSG& msg) { return HandleNavigationKey(msg, tabOrder_); }

void TMainForm::AddLogLine(std::string_view text) { logpane::AppendLine(MSGMemo, text); }

bool TMainForm::WakeGuiThread() {
  return PostMessageA(Window(), WM_POSTED_LOG_LINES, 0, 0) != FALSE;
}

void TMainForm::AppendPostedLinesIfWakeFailed() noexcept {
  if (log_.TakeFailedWake()) SendMessageA(Window(), WM_POSTED_LOG_LINES, 0, 0);
}

LRESULT TMainForm::HandleFailure(UINT message, std::exception_ptr failure) noexcept {
  if (created_) {
    ReportFailure(failure);
    return 0;
  }
  // The constructor throws the first failure; the window is not made.
  if (!creationFailure_) creationFailure_ = failure;
  return message == WM_NCCREATE ? FALSE : -1;
}

LRESULT TMainForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      CreateControls();
      return 0;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) ArrangeControls(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_GETMINMAXINFO: {
      const SIZE smallest = FormOuterSize(dpi_);
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {smallest.cx, smallest.cy};
      return 0;
    }
    case WM_DPICHANGED:
      DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(Window(), focus)) focusOnDeactivate_ = focus;
      } else if (HIWORD(wParam) == 0) {
        RestoreFocus();
      }
      return 0;
    case WM_SETFOCUS:
      RestoreFocus();
      return 0;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        const ControlDesign* button = DesignOf(reinterpret_cast<HWND>(lParam));
        if (button != nullptr && button->click != nullptr) (this->*button->click)();
        return 0;
      }
      break;
    case WM_HSCROLL: {
      // Every notification of a bar is handled, whatever its kind.
      const ControlDesign* bar = DesignOf(reinterpret_cast<HWND>(lParam));
      if (bar != nullptr && bar->scroll != nullptr) (this->*bar->scroll)();
      return 0;
    }
    case WM_POSTED_LOG_LINES:
      log_.AppendPostedLines();
      return 0;
    case WM_CLOSE:
      FormClose();
      // Ends the message loop; the window goes when the program releases it.
      PostQuitMessage(0);
      return 0;
    case WM_SYSCOLORCHANGE:
      SysColorChange();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      EndSession(wParam != FALSE, lParam);
      return 0;
    case WM_NCDESTROY:
      // The window's last message, after its controls have gone: the
      // notifications still queued would go with the window, and their
      // atoms stay behind.
      winmsg::DropQueuedNotifications(Window());
      return DefaultHandling(message, wParam, lParam);
    case player::WM_PLAYER_NOTIFY:
      return PlayerNotify(wParam, lParam);
  }
  return DefaultHandling(message, wParam, lParam);
}

void TMainForm::CreateControls() {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(Window(), GWLP_HINSTANCE));
  const auto designs = ControlDesigns();
  for (std::size_t row = 0; row < designs.size(); ++row) {
    const ControlDesign& design = designs[row];
    HWND parent = design.parent != nullptr ? this->*design.parent : Window();
    const Rect place = Scaled(design.place, dpi_);
    HWND control = CreateWindowExA(
        design.exStyle, design.className, design.text, WS_CHILD | WS_VISIBLE | design.style,
        place.left, place.top, place.width, place.height, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(design.id)), instance, nullptr);
    if (control == nullptr)
      throw std::runtime_error(std::string("Cannot create ") + design.className);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    this->*design.field = control;
    if ((design.style & WS_TABSTOP) != 0) tabOrder_.push_back(control);
    if (design.keyPress != nullptr)
      SetWindowSubclass(control, KeyPressSubclassProc, reinterpret_cast<UINT_PTR>(&design),
                        reinterpret_cast<DWORD_PTR>(this));
  }
  SetUpControls();

  RECT client;
  GetClientRect(Window(), &client);
  anchors_ = AnchorsAtCreation(LayoutDesign(), client.right, client.bottom, dpi_);
  ArrangeControls(client.right, client.bottom);
}

FormLayout TMainForm::LayoutDesign() {
  FormLayout design{};
  for (const ControlDesign& row : ControlDesigns()) {
    if (row.arranged != nullptr) design.*row.arranged = row.place;
  }
  return design;
}

const ControlDesign* TMainForm::DesignOf(HWND control) const {
  for (const ControlDesign& row : ControlDesigns()) {
    if (control != nullptr && this->*row.field == control) return &row;
  }
  return nullptr;
}

void TMainForm::SetUpControls() {
  MakeGroupBoxAParent(GroupBox1);
  // Screen readers name the log after its group box's caption, without the
  // caption's leading blank.
  std::string caption = win32kit::WindowText(GroupBox1);
  caption.erase(0, caption.find_first_not_of(' '));
  logpane::SetAccessibleName(MSGMemo, caption.c_str());
  // The log has no length limit but memory.
  SendMessageA(MSGMemo, EM_LIMITTEXT, 0, 0);
  ApplyDpi();
  // None of these setters notifies the parent, so start-up sends no seek command.
  SendMessageA(TCPSeekBar, TBM_SETRANGEMAX, FALSE, player::kSeekMax);
  SendMessageA(TCPSeekBar, TBM_SETTICFREQ, 10, 0);
  // Set after the range: a range change recomputes the page size otherwise.
  SendMessageA(TCPSeekBar, TBM_SETPAGESIZE, 0, 2);
  SendMessageA(TCPSeekBar, TBM_SETLINESIZE, 0, 1);
}

LRESULT CALLBACK TMainForm::KeyPressSubclassProc(HWND hwnd, UINT message, WPARAM wParam,
                                                 LPARAM lParam, UINT_PTR row, DWORD_PTR form) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, KeyPressSubclassProc, row);
  if (message == WM_CHAR) {
    auto* self = reinterpret_cast<TMainForm*>(form);
    try {
      (self->*reinterpret_cast<const ControlDesign*>(row)->keyPress)(static_cast<char>(wParam));
    } catch (...) {
      // The failed key goes no further, like any handler that failed.
      self->ReportFailure(std::current_exception());
      return 0;
    }
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

void TMainForm::ApplyDpi() {
  SizeToText(Label1, font_.Get());
  SendMessageA(TCPSeekBar, TBM_SETTHUMBLENGTH, Scaled(10, dpi_), 0);
}

void TMainForm::DpiChanged(int dpi, const RECT& suggested) {
  anchors_ = RescaledAnchors(anchors_, dpi_, dpi);
  dpi_ = dpi;
  win32kit::Font font(CreateFormFont(dpi_));
  for (const ControlDesign& design : ControlDesigns()) {
    HWND control = this->*design.field;
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    Place(control, Scaled(design.place, dpi_));
  }
  // The controls let go of the old font only now.
  font_ = std::move(font);
  ApplyDpi();
  ApplyIcons();
  SetWindowPos(Window(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client;
  GetClientRect(Window(), &client);
  ArrangeControls(client.right, client.bottom);
}

void TMainForm::ApplyIcons() {
  ProgramIcons icons = LoadProgramIcons(dpi_);
  SetWindowIcons(Window(), icons);
  // The window lets go of the old icons only now.
  icons_ = std::move(icons);
}

// Common controls and the log read the system's colours once; only top-level
// windows hear of a change.
void TMainForm::SysColorChange() {
  for (HWND control : {TCPSeekBar, MSGMemo}) SendMessageA(control, WM_SYSCOLORCHANGE, 0, 0);
  RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TMainForm::EndSession(bool ending, LPARAM reasons) {
  if (!ending) return;
  // The session ends without a close: the link still must end first, and
  // the process may end as soon as this returns.
  link_.TCPShutdown();
  winmsg::DropQueuedNotifications(Window());
  // The Restart Manager asks the program to exit while the session goes on.
  if ((reasons & ENDSESSION_CLOSEAPP) != 0) PostMessageA(Window(), WM_CLOSE, 0, 0);
}

void TMainForm::ArrangeControls(int clientWidth, int clientHeight) {
  // Until the last control is made there is nothing to arrange.
  if (this->*ControlDesigns().back().field == nullptr) return;
  const FormLayout layout = ArrangeForm(LayoutDesign(), clientWidth, clientHeight, anchors_, dpi_);
  for (const ControlDesign& design : ControlDesigns()) {
    if (design.arranged != nullptr) Place(this->*design.field, layout.*design.arranged);
  }
}

void TMainForm::ReportFailure(std::exception_ptr failure) noexcept {
  ReportFailureTo(Window(), failure);
}

void TMainForm::RestoreFocus() {
  SetFocus(focusOnDeactivate_ != nullptr ? focusOnDeactivate_ : MSGMemo);
}

void TMainForm::FormClose() { link_.TCPShutdown(); }

void TMainForm::InitButtonClick() { winmsg::RegisterWithPlayer(Window()); }

void TMainForm::TCPConnectButtonClick() { link_.Connect(); }

void TMainForm::TCPDisconnectButtonClick() { link_.Disconnect(); }

void TMainForm::TCPCommandKeyPress(char key) {
  // Each carriage return sends the box's whole text, which the box keeps.
  if (key == '\r') link_.Send(win32kit::WindowText(TCPCommand));
}

void TMainForm::TCPSeekBarChange() {
  const auto position = static_cast<int>(SendMessageA(TCPSeekBar, TBM_GETPOS, 0, 0));
  link_.Send(tcplink::SeekCommand(position));
}

LRESULT TMainForm::PlayerNotify(WPARAM wParam, LPARAM lParam) {
  const auto line =
      winmsg::NotificationLine(static_cast<std::int32_t>(wParam), lParam, winmsg::ReadAtomText);
  if (line) AddLogLine(*line);
  return 0;
}

}  // namespace app
