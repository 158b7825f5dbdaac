/*
 * Runs the main window: WindowProc finds the TMainForm that belongs to a window, and HandleMessage
 * passes each message to its handler. The controls sit inside GroupBox1 and Panel1, which relay
 * their notifications to here. Button clicks, Enter and the track bar become calls on link_ or the
 * player registration, while lines from the link and the player end in MSGMemo. The font must
 * exist before the window, whose creation already builds the controls; the link is made after the
 * window and destroyed before it.
 */
#include "app/mainunit.h"

#include <commctrl.h>

#include <cstdint>
#include <stdexcept>

#include "app/control_ids.h"
#include "app/error_report.h"
#include "app/form_font.h"
#include "app/keyboard_navigation.h"
#include "app/message_log.h"
#include "app/panel_window.h"
#include "player/player_contract.h"
#include "tcplink/seek_command.h"
#include "winmsg/atom_text.h"
#include "winmsg/notification.h"
#include "winmsg/registration.h"
#include "winmsg/window_text.h"

namespace app {
namespace {

constexpr char kMainWindowClass[] = "QuillomarexMainForm";
// Posted by the reader's side when log lines wait for the GUI thread.
constexpr UINT WM_POSTED_LOG_LINES = WM_APP + 1;

// Makes a visible child with the form's font. A failure throws with the class name, such as
// "Cannot create EDIT"; raised during WM_CREATE, it makes WindowProc answer -1, which stops the
// window's creation.
HWND CreateControl(DWORD exStyle, const char* className, const char* text, DWORD style,
                   const Rect& place, HWND parent, int id, HFONT font) {
  HWND control = CreateWindowExA(
      exStyle, className, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top, place.width,
      place.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)), nullptr);
  if (control == nullptr) throw std::runtime_error(std::string("Cannot create ") + className);
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

// A label is as large as its text.
void SizeToText(HWND label, HFONT font) {
  // GetWindowTextA keeps room for the terminator, so at most 63 characters are measured; "TCP Text
  // Entry:" has 15.
  char text[64];
  const int length = GetWindowTextA(label, text, sizeof text);
  HDC dc = GetDC(label);
  // A fresh device context measures with the system font, so the label's own font must be selected
  // first.
  HGDIOBJ previous = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32A(dc, text, length, &extent);
  SelectObject(dc, previous);
  ReleaseDC(label, dc);
  SetWindowPos(label, nullptr, 0, 0, extent.cx, extent.cy, SWP_NOMOVE | SWP_NOZORDER);
}

void Place(HWND control, const Rect& place) {
  MoveWindow(control, place.left, place.top, place.width, place.height, TRUE);
}

void RegisterMainWindowClass(HINSTANCE instance, WNDPROC windowProc) {
  WNDCLASSA windowClass{};
  if (GetClassInfoA(instance, kMainWindowClass, &windowClass)) return;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kMainWindowClass;
  if (RegisterClassA(&windowClass) == 0)
    throw std::runtime_error("Cannot register the main window");
}

}  // namespace

TMainForm::TMainForm() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  RegisterMainWindowClass(instance, WindowProc);
  font_ = CreateFormFont();
  // Sends WM_NCCREATE and WM_CREATE to WindowProc before it returns: the first stores handle_, the
  // second builds the controls with font_.
  CreateWindowExA(0, kMainWindowClass, MAIN_WINDOW_CAPTION, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                  kFormLeft, kFormTop, kFormWidth, kFormHeight, nullptr, nullptr, instance, this);
  // WM_NCDESTROY clears handle_, so it is null here also when creation was broken off halfway.
  if (handle_ == nullptr) throw std::runtime_error("Cannot create the main window");
  // The wake callback holds a copy of the handle, so it does not read the form, and PostMessageA
  // returns without waiting for the GUI thread.
  HWND window = handle_;
  link_ = std::make_unique<tcplink::TcpLink>(
      [this](const std::string& line) { AddLogLine(line); },
      [window] { PostMessageA(window, WM_POSTED_LOG_LINES, 0, 0); });
}

TMainForm::~TMainForm() {
  // The link's callbacks use the log and the window, so it goes while both still exist. The font
  // goes last, after the controls that draw with it.
  link_.reset();
  if (handle_ != nullptr) DestroyWindow(handle_);
  DeleteObject(font_);
}

// Other values fall back to the normal state: SW_HIDE, for example, still gives a visible window.
void TMainForm::Show(int showCommand) {
  // Only these two start-up commands change how the window first appears.
  const int show = showCommand == SW_SHOWMAXIMIZED     ? SW_SHOWMAXIMIZED
                   : showCommand == SW_SHOWMINNOACTIVE ? SW_SHOWMINNOACTIVE
                                                       : SW_SHOWNORMAL;
  ShowWindow(handle_, show);
  UpdateWindow(handle_);
}

bool TMainForm::PreTranslateMessage(const MSG& msg) { return HandleNavigationKey(msg, tabOrder_); }

// The qualified name reaches the free function; the bare one would find this member again.
void TMainForm::AddLogLine(std::string_view text) { app::AddLogLine(MSGMemo, text); }

LRESULT CALLBACK TMainForm::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Carries the creation parameter. handle_ must be set here because WM_CREATE needs it before
  // CreateWindowExA has returned.
  if (message == WM_NCCREATE) {
    auto* created = reinterpret_cast<CREATESTRUCTA*>(lParam);
    auto* form = static_cast<TMainForm*>(created->lpCreateParams);
    form->handle_ = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TMainForm*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  // WM_GETMINMAXINFO can come before WM_NCCREATE, when no form is stored yet.
  if (form == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);
  // The window's last message. With handle_ null, the destructor does not destroy the window a
  // second time.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    form->handle_ = nullptr;
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  // No failure may leave a window procedure: each goes to the error report.
  try {
    return form->HandleMessage(message, wParam, lParam);
  } catch (...) {
    form->ReportFailure();
    // For WM_CREATE, -1 makes CreateWindowExA destroy the window and return null; for other
    // messages 0 counts as handled.
    return message == WM_CREATE ? -1 : 0;
  }
}

LRESULT TMainForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      CreateControls();
      return 0;
    case WM_SIZE:
      // A minimized window reports an empty client area, which would collapse the layout.
      if (wParam != SIZE_MINIMIZED) ArrangeControls(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = {kFormWidth, kFormHeight};
      return 0;
    }
    // Going inactive records which child had the focus; coming back restores it, or picks the log
    // if none was recorded. A nonzero high word means the window is minimized, and the focus is
    // left alone.
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(handle_, focus)) focusOnDeactivate_ = focus;
      } else if (HIWORD(wParam) == 0) {
        SetFocus(focusOnDeactivate_ != nullptr ? focusOnDeactivate_ : MSGMemo);
      }
      return 0;
    case WM_SETFOCUS:
      SetFocus(focusOnDeactivate_ != nullptr ? focusOnDeactivate_ : MSGMemo);
      return 0;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        const auto button = reinterpret_cast<HWND>(lParam);
        if (button == InitButton) InitButtonClick();
        if (button == TCPConnectButton) TCPConnectButtonClick();
        if (button == TCPDisconnectButton) TCPDisconnectButtonClick();
        return 0;
      }
      break;
    case WM_HSCROLL:
      // Every notification of the bar sends, whatever its kind.
      if (reinterpret_cast<HWND>(lParam) == TCPSeekBar) TCPSeekBarChange();
      return 0;
    case WM_POSTED_LOG_LINES:
      link_->AppendPostedLines();
      return 0;
    case WM_CTLCOLOREDIT:
      // The containers relay this message for their edit controls, so TCPCommand falls through to
      // the default colours. The system owns the returned brush, so nobody deletes it.
      if (reinterpret_cast<HWND>(lParam) == MSGMemo) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      break;
    case WM_CLOSE:
      // Messages already posted are still dispatched before WM_QUIT is retrieved; link_ stays
      // allocated until the destructor, so their handlers find it.
      FormClose();
      // Ends the message loop; the window goes when the program releases it.
      PostQuitMessage(0);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // The session ends without a close: the link still must end first.
      if (wParam) TCPShutdown();
      return 0;
    case player::WM_PLAYER_NOTIFY:
      return PlayerNotify(wParam, lParam);
  }
  return DefWindowProcA(handle_, message, wParam, lParam);
}

void TMainForm::CreateControls() {
  GroupBox1 = CreateGroupBox(handle_, ID_GROUPBOX1, " Tesk Player Messages:");
  SendMessageA(GroupBox1, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  MSGMemo = CreateControl(WS_EX_CLIENTEDGE, "EDIT", "",
                          WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, {}, GroupBox1,
                          ID_MSGMEMO, font_);
  // The log has no length limit but memory.
  SendMessageA(MSGMemo, EM_LIMITTEXT, 0, 0);

  Panel1 = CreatePanel(handle_, ID_PANEL1);
  Label1 =
      CreateControl(0, "STATIC", "TCP Text Entry:", SS_LEFT, kLabel1, Panel1, ID_LABEL1, font_);
  SizeToText(Label1, font_);
  InitButton = CreateControl(0, "BUTTON", "SendMessage Connect", WS_TABSTOP | BS_PUSHBUTTON,
                             kInitButton, Panel1, ID_INITBUTTON, font_);
  TCPConnectButton = CreateControl(0, "BUTTON", "TCP Connect", WS_TABSTOP | BS_PUSHBUTTON,
                                   kTCPConnectButton, Panel1, ID_TCPCONNECTBUTTON, font_);
  TCPCommand = CreateControl(WS_EX_CLIENTEDGE, "EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, kTCPCommand,
                             Panel1, ID_TCPCOMMAND, font_);
  // The box's characters pass the form first: Enter sends the line.
  SetWindowSubclass(TCPCommand, CommandSubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
  // TBM_SETTICFREQ needs TBS_AUTOTICKS and TBM_SETTHUMBLENGTH needs TBS_FIXEDLENGTH. With a range
  // of 0 to 300 and a frequency of 10, ticks fall on 0, 10, 20 and so on up to 300.
  TCPSeekBar = CreateControl(0, TRACKBAR_CLASSA, "",
                             WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS | TBS_BOTH | TBS_FIXEDLENGTH,
                             kTCPSeekBar, Panel1, ID_TCPSEEKBAR, font_);
  // None of these setters notifies the parent, so start-up sends no seek command.
  SendMessageA(TCPSeekBar, TBM_SETRANGEMAX, FALSE, 300);
  SendMessageA(TCPSeekBar, TBM_SETTICFREQ, 10, 0);
  SendMessageA(TCPSeekBar, TBM_SETTHUMBLENGTH, 10, 0);
  // Set after the range: a range change recomputes the page size otherwise.
  SendMessageA(TCPSeekBar, TBM_SETPAGESIZE, 0, 2);
  SendMessageA(TCPSeekBar, TBM_SETLINESIZE, 0, 1);
  TCPDisconnectButton = CreateControl(0, "BUTTON", "TCP Disconnect", WS_TABSTOP | BS_PUSHBUTTON,
                                      kTCPDisconnectButton, Panel1, ID_TCPDISCONNECTBUTTON, font_);
  // The order in which Tab visits the controls; Label1 takes no input and is left out.
  tabOrder_ = {MSGMemo, InitButton, TCPConnectButton, TCPCommand, TCPSeekBar, TCPDisconnectButton};

  RECT client;
  GetClientRect(handle_, &client);
  // The anchors record the client size at creation and must be set before the first layout, which
  // reads them.
  anchors_ = AnchorsAtCreation(client.right, client.bottom);
  ArrangeControls(client.right, client.bottom);
}

LRESULT CALLBACK TMainForm::CommandSubclassProc(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, CommandSubclassProc, id);
  if (message == WM_CHAR) {
    auto* form = reinterpret_cast<TMainForm*>(data);
    try {
      form->TCPCommandKeyPress(static_cast<char>(wParam));
    } catch (...) {
      // The failed key goes no further, like any handler that failed.
      form->ReportFailure();
      return 0;
    }
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

void TMainForm::ArrangeControls(int clientWidth, int clientHeight) {
  // A resize that comes before the log exists has nothing to place.
  if (MSGMemo == nullptr) return;
  const FormLayout layout = ArrangeForm(clientWidth, clientHeight, anchors_);
  Place(Panel1, layout.panel1);
  Place(GroupBox1, layout.groupBox1);
  Place(MSGMemo, layout.msgMemo);
  Place(TCPSeekBar, layout.tcpSeekBar);
}

void TMainForm::ReportFailure() {
  try {
    // Rethrows the exception being handled, so this method may be called only while a catch block
    // runs; elsewhere a bare throw ends the program.
    throw;
  } catch (const std::exception& failure) {
    ShowException(handle_, failure.what());
  } catch (...) {
    ShowException(handle_, "Unexpected failure");
  }
}

void TMainForm::FormClose() { TCPShutdown(); }

void TMainForm::InitButtonClick() { winmsg::RegisterWithPlayer(handle_); }

void TMainForm::TCPConnectButtonClick() { link_->TCPConnectButtonClick(); }

void TMainForm::TCPDisconnectButtonClick() { link_->TCPDisconnectButtonClick(); }

void TMainForm::TCPCommandKeyPress(char key) {
  // Each carriage return sends the box's whole text, which the box keeps.
  if (key == '\r') link_->WriteLn(winmsg::WindowText(TCPCommand));
}

void TMainForm::TCPSeekBarChange() {
  // Read from the bar because WM_HSCROLL carries the position only for thumb notifications. A
  // click in the channel gives TB_PAGEDOWN or TB_PAGEUP and then TB_ENDTRACK, so one position can
  // be sent twice.
  const auto position = static_cast<int>(SendMessageA(TCPSeekBar, TBM_GETPOS, 0, 0));
  link_->WriteLn(tcplink::SeekCommand(position));
}

void TMainForm::TCPShutdown() { link_->TCPShutdown(); }

LRESULT TMainForm::PlayerNotify(WPARAM wParam, LPARAM lParam) {
  // A notification that yields no line leaves the log unchanged; the answer is 0 either way.
  const auto line =
      winmsg::NotificationLine(static_cast<std::int32_t>(wParam), lParam, winmsg::ReadAtomText);
  if (line) AddLogLine(*line);
  return 0;
}

}  // namespace app
