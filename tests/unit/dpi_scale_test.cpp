/*
 * Checks how lengths and rectangles of the 96 dpi design scale to other densities, and how the
 * form's layout and anchors follow. Single lengths are checked against fixed numbers, designed
 * rectangles against exact arithmetic, and whole layouts against the scaled design. Anchors are
 * taken at one density and carried to another and back.
 */
#include "app/dpi_scale.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/form_layout.h"
#include "main_form_design.h"

namespace {

using app::Rect;

TEST(DpiScale, DesignLengthsScaleByDpiOver96RoundedToTheNearestPixel) {
  struct Case {
    int design, dpi, expected;
  };
  // Halves round away from zero: 34 at 120 dpi is 42.5 and gives 43, and -11 at 144 dpi is -16.5
  // and gives -17, the mirror of 11.
  const Case cases[] = {{652, 96, 652},  {373, 96, 373},  {11, 120, 14},   {34, 120, 43},
                        {339, 120, 424}, {373, 120, 466}, {652, 144, 978}, {11, 144, 17},
                        {25, 144, 38},   {10, 192, 20},   {373, 192, 746}, {0, 144, 0},
                        {-11, 120, -14}, {-11, 144, -17}};
  for (const Case& c : cases) {
    EXPECT_EQ(app::Scaled(c.design, c.dpi), c.expected) << c.design << " at " << c.dpi;
  }
}

TEST(DpiScale, EveryDesignedRectangleIsWithinOnePixelOfItsExactScale) {
  const Rect designs[] = {main_form::kGroupBox1.place,
                          main_form::kMSGMemo.place,
                          main_form::kPanel1.place,
                          main_form::kLabel1.place,
                          main_form::kInitButton.place,
                          main_form::kTCPConnectButton.place,
                          main_form::kTCPCommand.place,
                          main_form::kTCPSeekBar.place,
                          main_form::kTCPDisconnectButton.place};
  for (const int dpi : {96, 120, 144, 192}) {
    for (const Rect& design : designs) {
      const Rect scaled = app::Scaled(design, dpi);
      const double factor = dpi / 96.0;
      // Half a pixel is the most that one rounding can add, so position and size must each be
      // rounded from the design itself, not worked out from other rounded values.
      EXPECT_LE(std::abs(scaled.left - design.left * factor), 0.5) << dpi;
      EXPECT_LE(std::abs(scaled.top - design.top * factor), 0.5) << dpi;
      EXPECT_LE(std::abs(scaled.width - design.width * factor), 0.5) << dpi;
      EXPECT_LE(std::abs(scaled.height - design.height * factor), 0.5) << dpi;
    }
  }
}

TEST(DpiScale, LayoutAtADensityIsTheDesignsLayoutScaled) {
  for (const int dpi : {120, 144, 192}) {
    SCOPED_TRACE(dpi);
    const int width = app::Scaled(main_form::kClientWidth, dpi);
    const int height = app::Scaled(main_form::kClientHeight, dpi);
    const auto anchors = app::AnchorsAtCreation(main_form::kLayout, width, height, dpi);
    const auto layout = app::ArrangeForm(main_form::kLayout, width, height, anchors, dpi);
    // One pixel of slack, because the layout subtracts lengths that were already rounded. At 120
    // dpi the client height is 466 and the log's box 424, which leaves 42 for the panel, while its
    // own 34 scales to 43.
    const auto closeTo = [&](const Rect& actual, const Rect& design) {
      const Rect expected = app::Scaled(design, dpi);
      return std::abs(actual.left - expected.left) <= 1 &&
             std::abs(actual.top - expected.top) <= 1 &&
             std::abs(actual.width - expected.width) <= 1 &&
             std::abs(actual.height - expected.height) <= 1;
    };
    EXPECT_TRUE(closeTo(layout.panel1, main_form::kPanel1.place));
    EXPECT_TRUE(closeTo(layout.groupBox1, main_form::kGroupBox1.place));
    EXPECT_TRUE(closeTo(layout.msgMemo, main_form::kMSGMemo.place));
    EXPECT_TRUE(closeTo(layout.tcpSeekBar, main_form::kTCPSeekBar.place));
  }
}

TEST(DpiScale, AnchorsFollowTheWindowToAnotherDensity) {
  const auto anchors = app::AnchorsAtCreation(main_form::kLayout, 652, 373);
  const auto at144 = app::RescaledAnchors(anchors, 96, 144);
  // 34 * 1.5 is 51 and 6 * 1.5 is 9, with nothing to round, so the way back must give the first
  // values exactly.
  EXPECT_EQ(at144.panelHeight, 51);
  EXPECT_EQ(at144.seekBarRightGap, 9);
  const auto back = app::RescaledAnchors(at144, 144, 96);
  EXPECT_EQ(back.panelHeight, 34);
  EXPECT_EQ(back.seekBarRightGap, 6);
}

}  // namespace
