// The main window's controls, one row each, in the order they are created.
#include <windows.h>
#include <commctrl.h>

#include <array>

#include "app/control_ids.h"
#include "app/form_texts.h"
#include "app/win32/mainunit.h"
#include "app/win32/panel_window.h"
#include "logpane/win32/log_pane.h"

namespace app {

std::span<const ControlDesign> TMainForm::ControlDesigns() {
  static const std::array<ControlDesign, 9> designs{{
      {&TMainForm::GroupBox1, ID_GROUPBOX1, 0, kGroupBoxClass, kGroupBox1Caption,
       WS_CLIPCHILDREN | BS_GROUPBOX, WS_EX_CONTROLPARENT, kGroupBox1, -1},
      {&TMainForm::MSGMemo, ID_MSGMEMO, ID_GROUPBOX1, logpane::kLogPaneClass, "", WS_TABSTOP,
       WS_EX_CLIENTEDGE, kMSGMemo, 0},
      {&TMainForm::Panel1, ID_PANEL1, 0, kPanelClass, "", WS_CLIPCHILDREN, WS_EX_CONTROLPARENT,
       kPanel1, -1},
      {&TMainForm::Label1, ID_LABEL1, ID_PANEL1, "STATIC", kLabel1Caption, SS_LEFT, 0, kLabel1, -1},
      {&TMainForm::InitButton, ID_INITBUTTON, ID_PANEL1, "BUTTON", kInitButtonCaption,
       WS_TABSTOP | BS_PUSHBUTTON, 0, kInitButton, 1},
      {&TMainForm::TCPConnectButton, ID_TCPCONNECTBUTTON, ID_PANEL1, "BUTTON",
       kTCPConnectButtonCaption, WS_TABSTOP | BS_PUSHBUTTON, 0, kTCPConnectButton, 2},
      {&TMainForm::TCPCommand, ID_TCPCOMMAND, ID_PANEL1, "EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL,
       WS_EX_CLIENTEDGE, kTCPCommand, 3},
      {&TMainForm::TCPSeekBar, ID_TCPSEEKBAR, ID_PANEL1, TRACKBAR_CLASSA, "",
       WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS | TBS_BOTH | TBS_FIXEDLENGTH, 0, kTCPSeekBar, 4},
      {&TMainForm::TCPDisconnectButton, ID_TCPDISCONNECTBUTTON, ID_PANEL1, "BUTTON",
       kTCPDisconnectButtonCaption, WS_TABSTOP | BS_PUSHBUTTON, 0, kTCPDisconnectButton, 5},
  }};
  return designs;
}

}  // namespace app
