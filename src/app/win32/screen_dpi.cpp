/*
 * Answers density and size questions through user32 functions found at run time, and falls back to
 * older calls where those are absent. Each lookup is held in a function-local static, so it runs
 * once, on first use. WindowDpi falls back to SystemDpi, which falls back to ScreenDpi.
 */
#include "app/win32/screen_dpi.h"

namespace app {
namespace {

// Newer systems answer per window and per density; older ones have one
// density for the whole screen. Looked up by name so that the program starts
// on both.
template <typename Function>
Function User32Function(const char* name) {
  // Null when user32 lacks the export, so callers test the pointer before calling it.
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

using GetDpiForSystemFunction = UINT(WINAPI*)();
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

}  // namespace

int SystemDpi() {
  static const auto getDpiForSystem = User32Function<GetDpiForSystemFunction>("GetDpiForSystem");
  return getDpiForSystem != nullptr ? static_cast<int>(getDpiForSystem()) : ScreenDpi();
}

int WindowDpi(HWND window) {
  static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  const int dpi = getDpiForWindow != nullptr ? static_cast<int>(getDpiForWindow(window)) : 0;
  // GetDpiForWindow answers 0 for an invalid window, so that case takes the same fallback as a
  // missing function.
  return dpi > 0 ? dpi : SystemDpi();
}

SIZE OuterSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi) {
  static const auto adjustForDpi =
      User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
  RECT outer{0, 0, clientWidth, clientHeight};
  if (adjustForDpi == nullptr || !adjustForDpi(&outer, style, FALSE, exStyle, dpi))
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  // The frame pushes left and top below zero, so the size is a difference: edges at -8 and 808
  // give 816.
  return {outer.right - outer.left, outer.bottom - outer.top};
}

int SystemMetric(int metric, int dpi) {
  static const auto metricForDpi =
      User32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
  return metricForDpi != nullptr ? metricForDpi(metric, static_cast<UINT>(dpi))
                                 : GetSystemMetrics(metric);
}

}  // namespace app
