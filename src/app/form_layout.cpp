/*
 * Computes the places of the resizable controls from the design, the client area and the density.
 * AnchorsAtCreation fixes two distances once, ArrangeForm uses them for each size, and
 * RescaledAnchors carries them to a new density. The anchors must be in pixels of the same density
 * that ArrangeForm is given.
 */
#include "app/form_layout.h"

#include <algorithm>

#include "app/dpi_scale.h"

namespace app {

LayoutAnchors AnchorsAtCreation(const FormLayout& design, int clientWidth, int clientHeight,
                                int dpi) {
  // The log's group box keeps its designed height; the panel takes the rest.
  const Rect seekBar = Scaled(design.tcpSeekBar, dpi);
  // If the scaled seek bar ends at 640 in a client area 652 wide, the gap is 12; at a width of 800
  // ArrangeForm then ends the bar at 788.
  return {std::max(0, clientHeight - Scaled(design.groupBox1.height, dpi)),
          clientWidth - (seekBar.left + seekBar.width)};
}

FormLayout ArrangeForm(const FormLayout& design, int clientWidth, int clientHeight,
                       const LayoutAnchors& anchors, int dpi) {
  // The log sits inside the group box's frame and caption.
  const int memoSide = Scaled(design.msgMemo.left, dpi), memoTop = Scaled(design.msgMemo.top, dpi);
  const Rect seekBar = Scaled(design.tcpSeekBar, dpi);
  // In a client area lower than the panel the group box shrinks to height 0, never below.
  const int groupHeight = std::max(0, clientHeight - anchors.panelHeight);
  FormLayout layout;
  layout.panel1 = {0, 0, clientWidth, anchors.panelHeight};
  layout.groupBox1 = {0, anchors.panelHeight, clientWidth, groupHeight};
  // The left margin also serves as the right and bottom margin.
  layout.msgMemo = {memoSide, memoTop, std::max(0, clientWidth - 2 * memoSide),
                    std::max(0, groupHeight - memoTop - memoSide)};
  layout.tcpSeekBar = {seekBar.left, seekBar.top,
                       std::max(0, clientWidth - seekBar.left - anchors.seekBarRightGap),
                       seekBar.height};
  return layout;
}

LayoutAnchors RescaledAnchors(const LayoutAnchors& anchors, int oldDpi, int newDpi) {
  return {Rescaled(anchors.panelHeight, oldDpi, newDpi),
          Rescaled(anchors.seekBarRightGap, oldDpi, newDpi)};
}

}  // namespace app
