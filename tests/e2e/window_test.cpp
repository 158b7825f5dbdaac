// The main window as a user first sees it, resizes it and leaves it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "app/form_layout.h"
#include "main_form_design.h"
#include "support/client_process.h"
#include "support/window_place.h"
#include "support/posted_input.h"
#include "support/pump.h"
#include "win32kit/bounded_send.h"
#include "win32kit/window_text.h"

namespace app {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in Rect's own
// namespace. A failed comparison then reads like {257,187 660x400}.
void PrintTo(const Rect& r, std::ostream* out) {
  *out << "{" << r.left << "," << r.top << " " << r.width << "x" << r.height << "}";
}
}  // namespace app

namespace {

using app::Rect;
using e2e::ClientProcess;
using e2e::PlaceInParent;

// A RECT holds its right and bottom edges, a Rect its width and height: edges 257, 187, 917, 587
// become {257, 187, 660, 400}.
Rect FromRECT(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// A client area's left and top are zero, so callers read right and bottom directly as its width
// and height.
RECT ClientRect(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return client;
}

TEST(MainWindow, StartsAtItsDesignedPlaceWithEmptyControlsAndTheLogFocused) {
  ClientProcess client;
  RECT outer;
  // These are screen coordinates with the frame included, so 660x400 is the outer size, not the
  // client area.
  GetWindowRect(client.Window(), &outer);
  EXPECT_EQ(FromRECT(outer), (Rect{257, 187, 660, 400}));
  EXPECT_EQ(win32kit::WindowText(client.Window()),
            "Tesk Player Communication Sample Application v2.00");

  const std::pair<int, const char*> texts[] = {
      {main_form::kGroupBox1.id, " Tesk Player Messages:"},
      {main_form::kLabel1.id, "TCP Text Entry:"},
      {main_form::kInitButton.id, "SendMessage Connect"},
      {main_form::kTCPConnectButton.id, "TCP Connect"},
      {main_form::kTCPDisconnectButton.id, "TCP Disconnect"},
      {main_form::kTCPCommand.id, ""},
      {main_form::kMSGMemo.id, ""},
  };
  for (const auto& [id, text] : texts)
    EXPECT_EQ(win32kit::WindowText(client.Control(id)), text) << id;

  HWND seekBar = client.Control(main_form::kTCPSeekBar.id);
  const std::pair<UINT, LRESULT> seekSettings[] = {
      {TBM_GETPOS, 0},      {TBM_GETRANGEMIN, 0}, {TBM_GETRANGEMAX, 300},
      {TBM_GETLINESIZE, 1}, {TBM_GETPAGESIZE, 2}, {TBM_GETTHUMBLENGTH, 10},
  };
  // None of these trackbar messages carries a pointer; each answer comes back as the message's
  // result.
  for (const auto& [message, value] : seekSettings) {
    EXPECT_EQ(win32kit::SendBounded(seekBar, message), value) << "message " << message;
  }
  EXPECT_TRUE(
      e2e::PumpUntil([&] { return client.Focus() == client.Control(main_form::kMSGMemo.id); }));
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

TEST(MainWindow, ControlsKeepTheirPlacesAndOnlyTheLogAndSeekBarGrow) {
  ClientProcess client;
  const RECT client0 = ClientRect(client.Window());
  // The log's box keeps its designed height at start; the panel gets the rest.
  const int panelHeight = client0.bottom - 339;
  // The seek bar's growth is measured from this first width, so it must be read before the window
  // is resized.
  const int width0 = client0.right;

  const std::pair<int, Rect> fixed[] = {
      {main_form::kInitButton.id, (Rect{4, 4, 123, 25})},
      {main_form::kTCPConnectButton.id, (Rect{130, 4, 75, 25})},
      {main_form::kTCPDisconnectButton.id, (Rect{206, 4, 95, 25})},
      {main_form::kTCPCommand.id, (Rect{392, 6, 89, 21})},
  };
  // Runs before and after the resize. Only the client size is passed in; panelHeight and width0
  // keep their first values, so added height must all go to the group box.
  auto expectLayout = [&](int width, int height) {
    EXPECT_EQ(PlaceInParent(client.Control(main_form::kPanel1.id)),
              (Rect{0, 0, width, panelHeight}));
    EXPECT_EQ(PlaceInParent(client.Control(main_form::kGroupBox1.id)),
              (Rect{0, panelHeight, width, height - panelHeight}));
    // The log sits 2 from the left, right and bottom of its box and 15 from the top, hence 4 off
    // the width and 17 off the height: a box 339 high holds a log 322 high.
    EXPECT_EQ(PlaceInParent(client.Control(main_form::kMSGMemo.id)),
              (Rect{2, 15, width - 4, height - panelHeight - 17}));
    // The seek bar takes up all the added width: 160 at first, 400 once the client area is 240
    // wider.
    EXPECT_EQ(PlaceInParent(client.Control(main_form::kTCPSeekBar.id)),
              (Rect{486, 3, 160 + width - width0, 25}));
    for (const auto& [id, place] : fixed) EXPECT_EQ(PlaceInParent(client.Control(id)), place) << id;
    // Only the label's corner is checked; its size is left open.
    const Rect label = PlaceInParent(client.Control(main_form::kLabel1.id));
    EXPECT_EQ(label.left, 312);
    EXPECT_EQ(label.top, 10);
  };
  expectLayout(client0.right, client0.bottom);

  // The flags make the call ignore the position and the null window, so only the size changes. The
  // outer width goes from 660 to 900, and with the same frame the client area gains the same 240.
  SetWindowPos(client.Window(), nullptr, 0, 0, 900, 650, SWP_NOMOVE | SWP_NOZORDER);
  const RECT client1 = ClientRect(client.Window());
  EXPECT_EQ(client1.right - client0.right, 240);
  expectLayout(client1.right, client1.bottom);
}

TEST(MainWindow, TabRunsThroughTheControlsInTabOrderAndBack) {
  ClientProcess client;
  // The order below starts from the log; with the focus elsewhere every later step would be off,
  // so the test stops here.
  ASSERT_TRUE(
      e2e::PumpUntil([&] { return client.Focus() == client.Control(main_form::kMSGMemo.id); }));
  HWND command = client.Control(main_form::kTCPCommand.id);
  const char text[] = "abc";
  win32kit::SendBounded(command, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));

  // The log comes last, so the six presses make a full circle.
  const int order[] = {main_form::kInitButton.id,          main_form::kTCPConnectButton.id,
                       main_form::kTCPCommand.id,          main_form::kTCPSeekBar.id,
                       main_form::kTCPDisconnectButton.id, main_form::kMSGMemo.id};
  for (int id : order) {
    // Each Tab goes to the control that has the focus now, so the wait below must see the focus
    // arrive before the next key is posted.
    e2e::PostKeyPress(client.Focus(), VK_TAB);
    EXPECT_TRUE(e2e::PumpUntil([&] { return client.Focus() == client.Control(id); }, 5000))
        << "tab to control " << id;
    if (id == main_form::kTCPCommand.id) {
      // Entered from the keyboard, the text box has its whole text selected.
      DWORD start = 0, end = 0;
      // The end is one past the last selected character, so "abc" selected whole gives 0 and 3.
      win32kit::SendBounded(command, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                            reinterpret_cast<LPARAM>(&end));
      EXPECT_EQ(start, 0u);
      EXPECT_EQ(end, 3u);
    }
  }
  // Tab never typed itself into the log.
  EXPECT_EQ(client.LogText(), "");
}

TEST(MainWindow, StartUpShowCommandMaximisesOrMinimises) {
  {
    ClientProcess client(SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(client.Window()));
    const RECT maximised = ClientRect(client.Window());
    const Rect panel = PlaceInParent(client.Control(main_form::kPanel1.id));
    // The panel's height is taken from the window itself here, so this checks that the box fills
    // what is left below it, across the full width.
    EXPECT_EQ(PlaceInParent(client.Control(main_form::kGroupBox1.id)),
              (Rect{0, panel.height, maximised.right, maximised.bottom - panel.height}));
    EXPECT_EQ(client.CloseAndWait(), 0u);
  }
  {
    ClientProcess client(SW_SHOWMINNOACTIVE);
    EXPECT_TRUE(IsIconic(client.Window()));
    EXPECT_EQ(client.CloseAndWait(), 0u);
  }
}

TEST(MainWindow, KeyboardSizingStopsAtTheMinimumSize) {
  ClientProcess client;
  HWND window = client.Window();
  // The system's keyboard sizing: the first arrow picks the edge, later ones
  // move it; Enter ends. Try to shrink well below the minimum both ways. The
  // keys go in once the sizing loop runs, which then takes them all.
  PostMessageA(window, WM_SYSCOMMAND, SC_SIZE, 0);
  // The command is posted, so the call returns before sizing has begun; arrows posted too early
  // could miss the loop.
  ASSERT_TRUE(e2e::PumpUntil([&] { return client.MovingOrSizing(); }));
  // Right and then Down take hold of the bottom right corner, so Left and Up can shrink both width
  // and height.
  e2e::PostKeyPress(window, VK_RIGHT);
  e2e::PostKeyPress(window, VK_DOWN);
  for (int i = 0; i < 40; ++i) {
    e2e::PostKeyPress(window, VK_LEFT);
    e2e::PostKeyPress(window, VK_UP);
  }
  e2e::PostKeyPress(window, VK_RETURN);
  // The size is final only once the loop has handled Enter and ended.
  ASSERT_TRUE(e2e::PumpUntil([&] { return !client.MovingOrSizing(); }));
  RECT outer;
  GetWindowRect(window, &outer);
  // The minimum equals the designed outer size, so the window ends as large as it started.
  EXPECT_EQ(outer.right - outer.left, 660);
  EXPECT_EQ(outer.bottom - outer.top, 400);
}

}  // namespace
