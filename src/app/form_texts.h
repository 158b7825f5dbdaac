// The texts that the main window and the error report show.
#pragma once

namespace app {

// Title bar; also the text that the registration sends to the player.
inline constexpr char MAIN_WINDOW_CAPTION[] = "Tesk Player Communication Sample Application v2.00";
// Task bar and the caption of every error report.
inline constexpr char APPLICATION_TITLE[] = "Quillomarex";

inline constexpr char kGroupBox1Caption[] = " Tesk Player Messages:";
inline constexpr char kLabel1Caption[] = "TCP Text Entry:";
inline constexpr char kInitButtonCaption[] = "SendMessage Connect";
inline constexpr char kTCPConnectButtonCaption[] = "TCP Connect";
inline constexpr char kTCPDisconnectButtonCaption[] = "TCP Disconnect";

}  // namespace app
