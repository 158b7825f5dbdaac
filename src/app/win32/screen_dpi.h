// The screen density the main window lays itself out for. The program is
// per-monitor aware (its manifest says so): Windows does not stretch it, it
// scales its own layout and font, and it is told when a window moves to a
// screen of another density (WM_DPICHANGED).
#pragma once

#include <windows.h>

namespace app {

// The density of the primary screen, before any window exists.
int SystemDpi();
// The density of the screen a window is on.
int WindowDpi(HWND window);
// The outer size of a window of this style whose client area is
// `clientWidth` x `clientHeight` on a screen of `dpi`.
SIZE OuterSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);
// A system metric (SM_CXICON, ...) as it is on a screen of `dpi`; systems
// without per-density metrics answer the metric of the primary screen.
int SystemMetric(int metric, int dpi);

}  // namespace app
