// The tool panel draws a bevel along all four edges, so a new size must have
// it painted whole, not only in the strip that the resize uncovered.
#include "app/win32/panel_window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

TEST(Panel, AResizeLeavesTheWholePanelToBePaintedAgain) {
  app::RegisterPanelClass();
  HWND host = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  HWND panel = CreateWindowExA(0, app::kPanelClass, "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 40,
                               host, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(panel, nullptr);
  for (const SIZE size : {SIZE{240, 40}, SIZE{240, 60}, SIZE{120, 30}}) {
    SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
    ValidateRect(panel, nullptr);
    SetWindowPos(panel, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    RECT due{};
    EXPECT_TRUE(GetUpdateRect(panel, &due, FALSE));
    EXPECT_EQ(due.left, 0);
    EXPECT_EQ(due.top, 0);
    EXPECT_EQ(due.right, size.cx);
    EXPECT_EQ(due.bottom, size.cy);
  }
  DestroyWindow(host);
}

}  // namespace
