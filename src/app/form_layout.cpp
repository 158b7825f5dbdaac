#include "app/form_layout.h"

#include <algorithm>

namespace app {
namespace {

// The log sits inside the group box's frame and caption.
constexpr int kMemoSide = kMSGMemo.left, kMemoTop = kMSGMemo.top;

}  // namespace

LayoutAnchors AnchorsAtCreation(int clientWidth, int clientHeight) {
  // The log's group box keeps its designed height; the panel takes the rest.
  return {std::max(0, clientHeight - kGroupBox1.height),
          clientWidth - (kTCPSeekBar.left + kTCPSeekBar.width)};
}

FormLayout ArrangeForm(int clientWidth, int clientHeight, const LayoutAnchors& anchors) {
  const int groupHeight = std::max(0, clientHeight - anchors.panelHeight);
  FormLayout layout;
  layout.panel1 = {0, 0, clientWidth, anchors.panelHeight};
  layout.groupBox1 = {0, anchors.panelHeight, clientWidth, groupHeight};
  layout.msgMemo = {kMemoSide, kMemoTop, std::max(0, clientWidth - 2 * kMemoSide),
                    std::max(0, groupHeight - kMemoTop - kMemoSide)};
  layout.tcpSeekBar = {kTCPSeekBar.left, kTCPSeekBar.top,
                       std::max(0, clientWidth - kTCPSeekBar.left - anchors.seekBarRightGap),
                       kTCPSeekBar.height};
  return layout;
}

}  // namespace app
