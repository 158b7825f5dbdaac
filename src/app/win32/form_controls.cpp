/*
 * Holds the main window's controls as a constant table and looks up identifiers in it. TMainForm
 * walks the rows to create and place the controls, to collect the tab order and to find the
 * handler for an event, so a change to a row reaches all of these at once. Positions are relative
 * to the parent named in the row, not to the main window.
 */
#include "app/win32/form_controls.h"

#include <windows.h>
#include <commctrl.h>

#include "app/win32/mainunit.h"
#include "app/win32/panel_window.h"
#include "logpane/win32/log_pane.h"

// A row names its field once: the name scripts ask for is the field's own.
#define QX_FIELD(field_name) .name = #field_name, .field = &TMainForm::field_name

namespace app {

// CreateControls reads the parent's handle from its field, which is null until that row has been
// made. ArrangeControls takes the last row's field as the sign that all controls exist. Sizes
// interlock: the log's 648 pixels plus 2 on each side fill the group box's 652.
std::span<const ControlDesign> ControlDesigns() {
  // A parent comes before its children; the tab stops are in tab order.
  static constexpr ControlDesign designs[] = {
      {QX_FIELD(GroupBox1), .id = 100, .className = kGroupBoxClass,
       .text = " Tesk Player Messages:", .style = WS_CLIPCHILDREN | BS_GROUPBOX,
       .exStyle = WS_EX_CONTROLPARENT, .place = {0, 34, 652, 339},
       .arranged = &FormLayout::groupBox1},
      {QX_FIELD(MSGMemo), .id = 110, .parent = &TMainForm::GroupBox1,
       .className = logpane::kLogPaneClass,
       .style = WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
       .exStyle = WS_EX_CLIENTEDGE, .place = {2, 15, 648, 322}, .arranged = &FormLayout::msgMemo},
      {QX_FIELD(Panel1), .id = 101, .className = kPanelClass, .style = WS_CLIPCHILDREN,
       .exStyle = WS_EX_CONTROLPARENT, .place = {0, 0, 652, 34}, .arranged = &FormLayout::panel1},
      {QX_FIELD(Label1), .id = 120, .parent = &TMainForm::Panel1, .className = "STATIC",
       .text = "TCP Text Entry:", .style = SS_LEFT, .place = {312, 10, 75, 13}},
      {QX_FIELD(InitButton), .id = 121, .parent = &TMainForm::Panel1, .className = "BUTTON",
       .text = "SendMessage Connect", .style = WS_TABSTOP | BS_PUSHBUTTON, .place = {4, 4, 123, 25},
       .click = &TMainForm::InitButtonClick},
      {QX_FIELD(TCPConnectButton), .id = 122, .parent = &TMainForm::Panel1, .className = "BUTTON",
       .text = "TCP Connect", .style = WS_TABSTOP | BS_PUSHBUTTON, .place = {130, 4, 75, 25},
       .click = &TMainForm::TCPConnectButtonClick},
      {QX_FIELD(TCPCommand), .id = 123, .parent = &TMainForm::Panel1, .className = "EDIT",
       .style = WS_TABSTOP | ES_AUTOHSCROLL, .exStyle = WS_EX_CLIENTEDGE, .place = {392, 6, 89, 21},
       .keyPress = &TMainForm::TCPCommandKeyPress},
      // Its place in the designed 652-pixel-wide panel; it stretches with it.
      {QX_FIELD(TCPSeekBar), .id = 124, .parent = &TMainForm::Panel1, .className = TRACKBAR_CLASSA,
       .style = WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS | TBS_BOTH | TBS_FIXEDLENGTH,
       .place = {486, 3, 160, 25}, .arranged = &FormLayout::tcpSeekBar,
       .scroll = &TMainForm::TCPSeekBarChange},
      {QX_FIELD(TCPDisconnectButton), .id = 125, .parent = &TMainForm::Panel1,
       .className = "BUTTON", .text = "TCP Disconnect", .style = WS_TABSTOP | BS_PUSHBUTTON,
       .place = {206, 4, 95, 25}, .click = &TMainForm::TCPDisconnectButtonClick},
  };
  // The table is static, so the span and row addresses stay valid; KeyPressSubclassProc keeps such
  // an address for as long as its control lives.
  return designs;
}

int ControlId(std::string_view name) {
  for (const ControlDesign& row : ControlDesigns()) {
    // Compares the text, case included: "MSGMemo" passes the first row and gives 110, while
    // "msgmemo" matches none and gives 0.
    if (row.name == name) return row.id;
  }
  // No row uses 0 as its identifier, so the result is unambiguous.
  return 0;
}

}  // namespace app
