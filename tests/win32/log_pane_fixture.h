// A log pane in a window of the test's own, with the program's font, and
// ways to read it as other programs do.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "app/win32/form_font.h"
#include "logpane/win32/log_pane.h"
#include "support/memory_dc.h"
#include "win32kit/owners.h"
#include "win32kit/window_text.h"

namespace logpane_test {

class PaneFixture {
 public:
  explicit PaneFixture(logpane::FailureReport report = nullptr, int width = 300, int height = 200) {
    logpane::RegisterLogPaneClass(report);
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    frame_ = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width + 40,
                             height + 60, nullptr, nullptr, instance, nullptr);
    pane_ = CreateWindowExA(WS_EX_CLIENTEDGE, logpane::kLogPaneClass, "",
                            WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                            0, 0, width, height, frame_, nullptr, instance, nullptr);
    SendMessageA(pane_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    UpdateWindow(frame_);
  }
  ~PaneFixture() { DestroyWindow(frame_); }
  PaneFixture(const PaneFixture&) = delete;
  PaneFixture& operator=(const PaneFixture&) = delete;

  HWND Pane() const { return pane_; }
  HWND Frame() const { return frame_; }
  std::string Text() const { return win32kit::WindowText(pane_); }
  std::pair<DWORD, DWORD> Selection() const {
    DWORD start = 0, end = 0;
    SendMessageA(pane_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  LRESULT FirstVisibleRow() const { return SendMessageA(pane_, EM_GETFIRSTVISIBLELINE, 0, 0); }
  // Handles what waits in this thread's queue: timers and paints included.
  static void HandleWaitingMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

 private:
  win32kit::Font font_{app::CreateFormFont(app::kDesignDpi)};
  HWND frame_ = nullptr;
  HWND pane_ = nullptr;
};

// The pane's pixels: as the screen shows them, or as a paint of everything
// now draws them (WM_PRINTCLIENT); row by row, from the top left.
inline std::vector<COLORREF> Pixels(HWND pane, bool fromScreen) {
  RECT client{};
  GetClientRect(pane, &client);
  const win32kit::WindowDc screen(pane);
  const e2e::MemoryDc memory(CreateCompatibleDC(screen.Get()));
  const e2e::Bitmap bitmap(CreateCompatibleBitmap(screen.Get(), client.right, client.bottom));
  const win32kit::SelectedObject selected(memory.Get(), bitmap.Get());
  if (fromScreen)
    BitBlt(memory.Get(), 0, 0, client.right, client.bottom, screen.Get(), 0, 0, SRCCOPY);
  else
    SendMessageA(pane, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Get()), PRF_CLIENT);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(memory.Get(), x, y));
  return pixels;
}

}  // namespace logpane_test
