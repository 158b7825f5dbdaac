// Where the main window's controls go, at creation and after every resize.
// The constants are pixels for a 96 dpi screen, relative to each control's
// parent; the functions take the screen's density and give its pixels.
#pragma once

namespace app {

struct Rect {
  int left, top, width, height;
  bool operator==(const Rect&) const = default;
};

// Where the main window starts, and its outer size with the design's frame;
// the client area that this frame leaves is what the window is made from,
// and it is also the smallest the window can be made.
inline constexpr int kFormLeft = 257, kFormTop = 187, kFormWidth = 660, kFormHeight = 400;
inline constexpr int kFormClientWidth = 652, kFormClientHeight = 373;

// The designed rectangles, each in its parent's client area. The group box,
// the log, the panel and the seek bar are arranged from these (ArrangeForm);
// the other controls of Panel1 keep their place whatever the window's size.
inline constexpr Rect kGroupBox1{0, 34, 652, 339};
inline constexpr Rect kMSGMemo{2, 15, 648, 322};
inline constexpr Rect kPanel1{0, 0, 652, 34};
inline constexpr Rect kLabel1{312, 10, 75, 13};
inline constexpr Rect kInitButton{4, 4, 123, 25};
inline constexpr Rect kTCPConnectButton{130, 4, 75, 25};
inline constexpr Rect kTCPDisconnectButton{206, 4, 95, 25};
inline constexpr Rect kTCPCommand{392, 6, 89, 21};
// Its place in the designed 652-pixel-wide panel; it stretches with the panel.
inline constexpr Rect kTCPSeekBar{486, 3, 160, 25};

// What the layout fixes when the window is created: the tool panel keeps its
// height from then on, and the seek bar the gap to the panel's right edge.
struct LayoutAnchors {
  int panelHeight;
  int seekBarRightGap;
};

// The controls that move or grow with the client area.
struct FormLayout {
  Rect panel1;      // in the main window
  Rect groupBox1;   // in the main window
  Rect msgMemo;     // in GroupBox1
  Rect tcpSeekBar;  // in Panel1
};

LayoutAnchors AnchorsAtCreation(int clientWidth, int clientHeight, int dpi = 96);
FormLayout ArrangeForm(int clientWidth, int clientHeight, const LayoutAnchors& anchors,
                       int dpi = 96);
// The anchors of a window that moved to a screen of another density.
LayoutAnchors RescaledAnchors(const LayoutAnchors& anchors, int oldDpi, int newDpi);

}  // namespace app
