/*
 * Checks the form's layout: anchors are taken once from the client area at creation, then handed
 * to the arranging of later sizes. The panel's height and the gap right of the seek bar stay
 * fixed, so what a resize adds goes to the log and the bar.
 */
#include "app/form_layout.h"

#include <gtest/gtest.h>

#include "main_form_design.h"

namespace {

using app::Rect;

TEST(FormLayout, DesignedClientAreaGivesTheDesignedRectangles) {
  // 373 - 339 leaves 34 for the panel, and 652 - (486 + 160) leaves a gap of 6.
  const auto anchors = app::AnchorsAtCreation(main_form::kLayout, 652, 373);
  EXPECT_EQ(anchors.panelHeight, 34);
  EXPECT_EQ(anchors.seekBarRightGap, 6);
  const auto layout = app::ArrangeForm(main_form::kLayout, 652, 373, anchors);
  EXPECT_EQ(layout.panel1, (Rect{0, 0, 652, 34}));
  EXPECT_EQ(layout.groupBox1, (Rect{0, 34, 652, 339}));
  EXPECT_EQ(layout.msgMemo, (Rect{2, 15, 648, 322}));
  EXPECT_EQ(layout.tcpSeekBar, (Rect{486, 3, 160, 25}));
}

TEST(FormLayout, ResizingGrowsOnlyTheLogAndTheSeekBar) {
  const auto anchors = app::AnchorsAtCreation(main_form::kLayout, 652, 373);
  const auto layout = app::ArrangeForm(main_form::kLayout, 1000, 700, anchors);
  EXPECT_EQ(layout.panel1, (Rect{0, 0, 1000, 34}));
  EXPECT_EQ(layout.groupBox1, (Rect{0, 34, 1000, 666}));
  // The box is 700 - 34 = 666 high, and the log keeps its margins in it: 1000 - 4 and 666 - 17.
  EXPECT_EQ(layout.msgMemo, (Rect{2, 15, 996, 649}));
  // 1000 - 486 - 6 = 508.
  EXPECT_EQ(layout.tcpSeekBar, (Rect{486, 3, 508, 25}));
}

TEST(FormLayout, AnotherFrameKeepsTheGroupBoxDesignHeightAtCreation) {
  // A window frame of other thickness leaves another client area for the same
  // outer size: the log's box keeps its designed height, the panel takes the rest.
  const auto anchors = app::AnchorsAtCreation(main_form::kLayout, 650, 376);
  EXPECT_EQ(anchors.panelHeight, 37);
  EXPECT_EQ(anchors.seekBarRightGap, 4);
  EXPECT_EQ(app::ArrangeForm(main_form::kLayout, 650, 376, anchors).groupBox1,
            (Rect{0, 37, 650, 339}));
}

TEST(FormLayout, TinyClientAreaGivesNoNegativeSizes) {
  // The fixed parts alone exceed this area: 0 - 34 would make the box's height negative.
  const auto layout = app::ArrangeForm(main_form::kLayout, 0, 0,
                                       app::AnchorsAtCreation(main_form::kLayout, 652, 373));
  EXPECT_EQ(layout.groupBox1.height, 0);
  EXPECT_EQ(layout.msgMemo.width, 0);
  EXPECT_EQ(layout.msgMemo.height, 0);
  EXPECT_EQ(layout.tcpSeekBar.width, 0);
}

}  // namespace
