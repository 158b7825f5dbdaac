// The main window as the tests expect it: identifiers, places and texts
// written here apart from the program's control table, so that a wrong row
// there fails a test instead of being copied into it.
#pragma once

#include "app/form_layout.h"

namespace main_form {

inline constexpr char kMainWindowCaption[] = "Tesk Player Communication Sample Application v2.00";
inline constexpr int kClientWidth = 652, kClientHeight = 373;

struct Control {
  int id;
  app::Rect place;  // in its parent's client area, at 96 dpi
};

// Children of the main window.
inline constexpr Control kGroupBox1{100, {0, 34, 652, 339}};
inline constexpr Control kPanel1{101, {0, 0, 652, 34}};
// Child of GroupBox1.
inline constexpr Control kMSGMemo{110, {2, 15, 648, 322}};
// Children of Panel1.
inline constexpr Control kLabel1{120, {312, 10, 75, 13}};
inline constexpr Control kInitButton{121, {4, 4, 123, 25}};
inline constexpr Control kTCPConnectButton{122, {130, 4, 75, 25}};
inline constexpr Control kTCPCommand{123, {392, 6, 89, 21}};
inline constexpr Control kTCPSeekBar{124, {486, 3, 160, 25}};
inline constexpr Control kTCPDisconnectButton{125, {206, 4, 95, 25}};

// What the layout arranges, as designed.
inline constexpr app::FormLayout kLayout{kPanel1.place, kGroupBox1.place, kMSGMemo.place,
                                         kTCPSeekBar.place};

}  // namespace main_form
