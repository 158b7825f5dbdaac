// The window laid out for the screen's density: at 96 dpi exactly the
// design, at other densities every place and size scaled by dpi/96.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

#include "app/control_ids.h"
#include "app/dpi_scale.h"
#include "app/form_layout.h"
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
  EXPECT_EQ(clientArea.right, app::Scaled(app::kFormClientWidth, dpi));
  EXPECT_EQ(clientArea.bottom, app::Scaled(app::kFormClientHeight, dpi));

  const std::pair<int, Rect> designs[] = {
      {app::ID_GROUPBOX1, app::kGroupBox1},
      {app::ID_MSGMEMO, app::kMSGMemo},
      {app::ID_PANEL1, app::kPanel1},
      {app::ID_INITBUTTON, app::kInitButton},
      {app::ID_TCPCONNECTBUTTON, app::kTCPConnectButton},
      {app::ID_TCPCOMMAND, app::kTCPCommand},
      {app::ID_TCPSEEKBAR, app::kTCPSeekBar},
      {app::ID_TCPDISCONNECTBUTTON, app::kTCPDisconnectButton},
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
  GetClientRect(client.Control(app::ID_PANEL1), &panel);
  for (const int id : {app::ID_LABEL1, app::ID_INITBUTTON, app::ID_TCPCONNECTBUTTON,
                       app::ID_TCPCOMMAND, app::ID_TCPSEEKBAR, app::ID_TCPDISCONNECTBUTTON}) {
    const Rect actual = PlaceInParent(client.Control(id));
    EXPECT_GE(actual.left, 0) << id;
    EXPECT_GE(actual.top, 0) << id;
    EXPECT_LE(actual.left + actual.width, panel.right) << id;
    EXPECT_LE(actual.top + actual.height, panel.bottom) << id;
  }
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

}  // namespace
