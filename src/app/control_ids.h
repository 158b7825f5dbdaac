// Child-window identifiers of the main window's controls. Tests that drive the
// running program find the controls by these (GetDlgItem on their parent).
#pragma once

namespace app {

// Children of the main window.
inline constexpr int ID_GROUPBOX1 = 100;
inline constexpr int ID_PANEL1 = 101;

// Child of GroupBox1.
inline constexpr int ID_MSGMEMO = 110;

// Children of Panel1.
inline constexpr int ID_LABEL1 = 120;
inline constexpr int ID_INITBUTTON = 121;
inline constexpr int ID_TCPCONNECTBUTTON = 122;
inline constexpr int ID_TCPCOMMAND = 123;
inline constexpr int ID_TCPSEEKBAR = 124;
inline constexpr int ID_TCPDISCONNECTBUTTON = 125;

}  // namespace app
