// Where the main window's controls go, at creation and after every resize.
// Designed places are pixels for a 96 dpi screen, relative to each control's
// parent; the functions take the screen's density and give its pixels.
#pragma once

namespace app {

struct Rect {
  int left, top, width, height;
  bool operator==(const Rect&) const = default;
};

// Where the main window starts, and its client area: with the design's frame
// (an outer 660 x 400) the window is made from it, and it is also the
// smallest the window can be made.
inline constexpr int kFormLeft = 257, kFormTop = 187;
inline constexpr int kFormClientWidth = 652, kFormClientHeight = 373;

// What the layout fixes when the window is created: the tool panel keeps its
// height from then on, and the seek bar the gap to the panel's right edge.
struct LayoutAnchors {
  int panelHeight;
  int seekBarRightGap;
};

// The controls that move or grow with the client area, each in its parent's
// client area. The design (the control table's rectangles, at 96 dpi) and
// what ArrangeForm makes of it for a client area are both of this shape; the
// other controls keep their designed place whatever the window's size.
struct FormLayout {
  Rect panel1;      // in the main window
  Rect groupBox1;   // in the main window
  Rect msgMemo;     // in GroupBox1
  Rect tcpSeekBar;  // in Panel1
};

LayoutAnchors AnchorsAtCreation(const FormLayout& design, int clientWidth, int clientHeight,
                                int dpi = 96);
FormLayout ArrangeForm(const FormLayout& design, int clientWidth, int clientHeight,
                       const LayoutAnchors& anchors, int dpi = 96);
// The anchors of a window that moved to a screen of another density.
LayoutAnchors RescaledAnchors(const LayoutAnchors& anchors, int oldDpi, int newDpi);

}  // namespace app
