// The main window: its controls, their layout and the handlers of their
// events, which register with the player, decode its notifications and drive
// the TCP link.
//
// The window's names are the original sample's own, kept as they were so
// that a reader can set the two side by side: the class TMainForm, its
// fields (GroupBox1, MSGMemo, Panel1, InitButton, TCPConnectButton,
// TCPCommand, TCPSeekBar, TCPDisconnectButton, Label1), its handlers
// (FormClose, InitButtonClick, TCPConnectButtonClick,
// TCPDisconnectButtonClick, TCPCommandKeyPress, TCPSeekBarChange,
// PlayerNotify, AddLogLine), the link's TCPClient, ReaderThread, TMyThread
// and TCPShutdown. They do not follow the naming of the rest of the code.
#pragma once

#include <windows.h>

#include <exception>
#include <span>
#include <string_view>
#include <vector>

#include "app/form_layout.h"
#include "app/win32/form_controls.h"
#include "app/win32/program_icons.h"
#include "tcplink/link_front_end.h"
#include "tcplink/log_handoff.h"
#include "tcplink/tcp_link.h"
#include "win32kit/base_window.h"
#include "win32kit/owners.h"

namespace app {

class TMainForm : public win32kit::BaseWindow<TMainForm>, private tcplink::LinkFrontEnd {
 public:
  // Creates the window, still hidden. Throws the failure that stopped the
  // window or one of its controls from being made; nothing is reported then.
  TMainForm();
  ~TMainForm();

  // Shows the window as the process's start-up show command asks.
  void Show(int showCommand);
  // Keys that the message loop handles before dispatching; true when used.
  bool PreTranslateMessage(const MSG& msg);
  // GUI thread only: one line for the log.
  void AddLogLine(std::string_view text) override;
  // After each message the loop handles: the link's posted lines whose wake
  // of this thread failed, by the same road as a wake that got through.
  void AppendPostedLinesIfWakeFailed() noexcept;

 private:
  friend class win32kit::BaseWindow<TMainForm>;

  // The rows name this window's fields and handlers.
  friend std::span<const ControlDesign> ControlDesigns();
  // The layout's design: the rows' places of the controls that it arranges.
  static FormLayout LayoutDesign();
  // The row of one of this window's controls; null for another window.
  const ControlDesign* DesignOf(HWND control) const;

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleFailure(UINT message, std::exception_ptr failure) noexcept;
  // Hands a control's typed characters to its row's keyPress first; `row` is
  // the control's ControlDesign.
  static LRESULT CALLBACK KeyPressSubclassProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam, UINT_PTR row, DWORD_PTR form);
  void CreateControls();
  void SetUpControls();
  void ArrangeControls(int clientWidth, int clientHeight);
  // Places and sizes that depend on the screen's density.
  void ApplyDpi();
  void DpiChanged(int dpi, const RECT& suggested);
  // The program's icons at the window's density.
  void ApplyIcons();
  void SysColorChange();
  // The session ends (`ending`), or the Restart Manager asks the program to
  // exit (ENDSESSION_CLOSEAPP in `reasons`).
  void EndSession(bool ending, LPARAM reasons);
  void ReportFailure(std::exception_ptr failure) noexcept;
  // Back to the control that had the focus when the window was left.
  void RestoreFocus();

  bool WakeGuiThread() override;

  // Event handlers.
  void FormClose();
  void InitButtonClick();
  void TCPConnectButtonClick();
  void TCPDisconnectButtonClick();
  void TCPCommandKeyPress(char key);
  void TCPSeekBarChange();
  LRESULT PlayerNotify(WPARAM wParam, LPARAM lParam);

  // The link's lines reach the log through log_; the link goes first.
  tcplink::LogHandoff log_{*this};
  tcplink::TcpLink link_{log_};
  int dpi_;
  win32kit::Font font_;
  ProgramIcons icons_;
  LayoutAnchors anchors_{};
  HWND focusOnDeactivate_ = nullptr;
  // Until the window exists, a failure is kept for the constructor to throw.
  bool created_ = false;
  std::exception_ptr creationFailure_;

  HWND GroupBox1 = nullptr;
  HWND MSGMemo = nullptr;
  HWND Panel1 = nullptr;
  HWND InitButton = nullptr;
  HWND TCPConnectButton = nullptr;
  HWND TCPCommand = nullptr;
  HWND TCPSeekBar = nullptr;
  HWND TCPDisconnectButton = nullptr;
  HWND Label1 = nullptr;
  std::vector<HWND> tabOrder_;
};

}  // namespace app
