// The window laid out for the screen's density: at 96 dpi exactly the
// design, at other densities every place and size scaled by dpi/96.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

#include "app/dpi_scale.h"
#include "app/form_layout.h"
#include "main_form_design.h"
#include "support/client_process.h"
#include "support/screen.h"

namespace {

using app::Rect;

// A window's rectangle in its parent's client coordinates.
Rect PlaceInParent(HWND window) {
  RECT place;
  GetWindowRect(window, &place);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
  return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

bool WithinOnePixel(const Rect& actual, const Rect& expected) {
  return std::abs(actual.left - expected.left) <= 1 && std::abs(actual.top - expected.top) <= 1 &&
         std::abs(actual.width - expected.width) <= 1 &&
         std::abs(actual.height - expected.height) <= 1;
}

std::string Describe(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) +
         "x" + std::to_string(r.height);
}

TEST(MainWindowScaling, EveryControlIsItsDesignScaledToTheScreen) {
  e2e::ClientProcess client;
  const int dpi = e2e::ScreenDpi();
  RECT clientArea;
  GetClientRect(client.Window(), &clientArea);
  EXPECT_EQ(clientArea.right, app::Scaled(main_form::kClientWidth, dpi));
  EXPECT_EQ(clientArea.bottom, app::Scaled(main_form::kClientHeight, dpi));

  const std::pair<int, Rect> designs[] = {
      {main_form::kGroupBox1.id, main_form::kGroupBox1.place},
      {main_form::kMSGMemo.id, main_form::kMSGMemo.place},
      {main_form::kPanel1.id, main_form::kPanel1.place},
      {main_form::kInitButton.id, main_form::kInitButton.place},
      {main_form::kTCPConnectButton.id, main_form::kTCPConnectButton.place},
      {main_form::kTCPCommand.id, main_form::kTCPCommand.place},
      {main_form::kTCPSeekBar.id, main_form::kTCPSeekBar.place},
      {main_form::kTCPDisconnectButton.id, main_form::kTCPDisconnectButton.place},
  };
  for (const auto& [id, design] : designs) {
    const Rect actual = PlaceInParent(client.Control(id));
    const Rect expected = app::Scaled(design, dpi);
    EXPECT_TRUE(WithinOnePixel(actual, expected))
        << "control " << id << " at " << Describe(actual) << ", " << Describe(expected)
        << " expected at " << dpi << " dpi";
  }

  // Nothing of the tool strip is cut off by its bottom edge.
  RECT panel;
  GetClientRect(client.Control(main_form::kPanel1.id), &panel);
  for (const int id :
       {main_form::kLabel1.id, main_form::kInitButton.id, main_form::kTCPConnectButton.id,
        main_form::kTCPCommand.id, main_form::kTCPSeekBar.id, main_form::kTCPDisconnectButton.id}) {
    const Rect actual = PlaceInParent(client.Control(id));
    EXPECT_GE(actual.left, 0) << id;
    EXPECT_GE(actual.top, 0) << id;
    EXPECT_LE(actual.left + actual.width, panel.right) << id;
    EXPECT_LE(actual.top + actual.height, panel.bottom) << id;
  }
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

}  // namespace
