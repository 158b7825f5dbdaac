// The main window: its controls, their layout and the handlers of their events.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string_view>

#include "app/form_layout.h"
#include "tcplink/tcp_link.h"

namespace app {

class TMainForm {
 public:
  TMainForm();
  ~TMainForm();
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  HWND Handle() const { return handle_; }
  // Shows the window as the process's start-up show command asks.
  void Show(int showCommand);
  // Keys that the message loop handles before dispatching; true when used.
  bool PreTranslateMessage(const MSG& msg);
  void AddLogLine(std::string_view text);

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK CommandSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR id, DWORD_PTR data);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  void ArrangeControls(int clientWidth, int clientHeight);
  void ReportFailure();

  // Event handlers.
  void FormClose();
  void InitButtonClick();
  void TCPConnectButtonClick();
  void TCPDisconnectButtonClick();
  void TCPCommandKeyPress(char key);
  void TCPSeekBarChange();
  void TCPShutdown();
  LRESULT PlayerNotify(WPARAM wParam, LPARAM lParam);

  HWND handle_ = nullptr;
  HFONT font_ = nullptr;
  LayoutAnchors anchors_{};
  HWND focusOnDeactivate_ = nullptr;

  HWND GroupBox1 = nullptr;
  HWND MSGMemo = nullptr;
  HWND Panel1 = nullptr;
  HWND InitButton = nullptr;
  HWND TCPConnectButton = nullptr;
  HWND TCPCommand = nullptr;
  HWND TCPSeekBar = nullptr;
  HWND TCPDisconnectButton = nullptr;
  HWND Label1 = nullptr;
  std::array<HWND, 6> tabOrder_{};
  std::unique_ptr<tcplink::TcpLink> link_;
};

}  // namespace app
