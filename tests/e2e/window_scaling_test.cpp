// The window laid out for the screen's density: at 96 dpi exactly the
// design, at other densities every place and size scaled by dpi/96, also
// when the window is told of a new density while it runs.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "app/dpi_scale.h"
#include "app/form_layout.h"
#include "main_form_design.h"
#include "support/client_process.h"
#include "support/window_place.h"
#include "support/screen.h"
#include "win32kit/bounded_send.h"

namespace {

using app::Rect;
using e2e::PlaceInParent;

bool WithinPixels(const Rect& actual, const Rect& expected, int pixels) {
  return std::abs(actual.left - expected.left) <= pixels &&
         std::abs(actual.top - expected.top) <= pixels &&
         std::abs(actual.width - expected.width) <= pixels &&
         std::abs(actual.height - expected.height) <= pixels;
}

std::string Describe(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) +
         "x" + std::to_string(r.height);
}

// Every control where its design scaled to `dpi` puts it, in a client area
// `extra` larger than the design's: the controls that grow with the window
// (the log and its group box in both directions, the panel and the seek bar
// in width) take the extra.
void ExpectTheDesignAt(const e2e::ClientProcess& client, int dpi, SIZE extra = {}) {
  RECT clientArea;
  GetClientRect(client.Window(), &clientArea);
  EXPECT_EQ(clientArea.right, app::Scaled(main_form::kClientWidth, dpi) + extra.cx);
  EXPECT_EQ(clientArea.bottom, app::Scaled(main_form::kClientHeight, dpi) + extra.cy);

  struct Growth {
    bool width, height;
  };
  const std::tuple<int, Rect, Growth> designs[] = {
      {main_form::kGroupBox1.id, main_form::kGroupBox1.place, {true, true}},
      {main_form::kMSGMemo.id, main_form::kMSGMemo.place, {true, true}},
      {main_form::kPanel1.id, main_form::kPanel1.place, {true, false}},
      {main_form::kInitButton.id, main_form::kInitButton.place, {}},
      {main_form::kTCPConnectButton.id, main_form::kTCPConnectButton.place, {}},
      {main_form::kTCPCommand.id, main_form::kTCPCommand.place, {}},
      {main_form::kTCPSeekBar.id, main_form::kTCPSeekBar.place, {true, false}},
      {main_form::kTCPDisconnectButton.id, main_form::kTCPDisconnectButton.place, {}},
  };
  for (const auto& [id, design, grows] : designs) {
    const Rect actual = PlaceInParent(client.Control(id));
    Rect expected = app::Scaled(design, dpi);
    if (grows.width) expected.width += extra.cx;
    if (grows.height) expected.height += extra.cy;
    // Each scaled piece of the design rounds on its own: one pixel off, and
    // one more where a control took extra room.
    const bool grew = (grows.width && extra.cx != 0) || (grows.height && extra.cy != 0);
    EXPECT_TRUE(WithinPixels(actual, expected, grew ? 2 : 1))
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
}

TEST(MainWindowScaling, EveryControlIsItsDesignScaledToTheScreen) {
  e2e::ClientProcess client;
  ExpectTheDesignAt(client, e2e::ScreenDpi());
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

// The system sends WM_DPICHANGED when the window moves to a screen of another
// density, with the rectangle it suggests in the window's own memory: the
// design's client area in the frame of the new density. Windows gives the
// window that frame, so there the client area is the design's; Wine keeps the
// frame of the screen's own density, so here the client area comes out
// larger by the difference, as if the user had made the window larger
// (docs/windows-checklist.md has the check on Windows). The icons at the new
// density are checked inside one process (win32 tests): Wine lets no other
// process read them.
TEST(MainWindowScaling, ANewDensityGivesTheLayoutAndMinimumOfAWindowStartedThere) {
  e2e::ClientProcess client;
  HWND window = client.Window();
  const win32kit::Handle process(
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, client.ProcessId()));
  ASSERT_TRUE(process);
  void* remote = VirtualAllocEx(process.Get(), nullptr, sizeof(RECT), MEM_COMMIT | MEM_RESERVE,
                                PAGE_READWRITE);
  ASSERT_NE(remote, nullptr);
  const auto frameAt = [](int dpi) {
    RECT frame{};
    AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, FALSE, 0,
                             static_cast<UINT>(dpi));
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
  };
  // The frame the window really has, which Wine does not change.
  RECT startOuter;
  RECT startClient;
  GetWindowRect(window, &startOuter);
  GetClientRect(window, &startClient);
  const SIZE realFrame{startOuter.right - startOuter.left - startClient.right,
                       startOuter.bottom - startOuter.top - startClient.bottom};

  for (const int dpi : {120, 144, 192, 96}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    // What a window started at this density has, and the least it can be.
    const SIZE frame = frameAt(dpi);
    const SIZE smallest{app::Scaled(main_form::kClientWidth, dpi) + frame.cx,
                        app::Scaled(main_form::kClientHeight, dpi) + frame.cy};
    RECT outer;
    GetWindowRect(window, &outer);
    const RECT suggested{outer.left, outer.top, outer.left + smallest.cx, outer.top + smallest.cy};
    ASSERT_TRUE(WriteProcessMemory(process.Get(), remote, &suggested, sizeof suggested, nullptr));
    ASSERT_TRUE(win32kit::SendBounded(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                                      reinterpret_cast<LPARAM>(remote)));
    ExpectTheDesignAt(client, dpi, {frame.cx - realFrame.cx, frame.cy - realFrame.cy});

    MINMAXINFO limits{};
    ASSERT_TRUE(
        win32kit::SendBounded(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits)));
    EXPECT_EQ(limits.ptMinTrackSize.x, smallest.cx);
    EXPECT_EQ(limits.ptMinTrackSize.y, smallest.cy);
  }
  VirtualFreeEx(process.Get(), remote, 0, MEM_RELEASE);
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

}  // namespace
