// The texts of the main window's title and of the error report; the
// controls' own captions are in their rows (win32/form_controls.cpp).
#pragma once

namespace app {

// Title bar; also the text that the registration sends to the player.
inline constexpr char MAIN_WINDOW_CAPTION[] = "Tesk Player Communication Sample Application v2.00";
// Task bar and the caption of every error report.
inline constexpr char APPLICATION_TITLE[] = "Quillomarex";

}  // namespace app
