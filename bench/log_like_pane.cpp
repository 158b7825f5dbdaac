/*
 * Builds a visible frame with the log pane as its child, and pumps the thread's messages for the
 * code that times the pane. The pane's class has to be registered before the window is created.
 */
#include "log_like_pane.h"

#include "logpane/win32/log_pane.h"

namespace qxbench {

LogLikePane::LogLikePane() {
  logpane::RegisterLogPaneClass(nullptr);
  frame_ = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 257, 187, 660, 400,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  pane_ = CreateWindowExA(
      WS_EX_CLIENTEDGE, logpane::kLogPaneClass, "",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 2, 49,
      648, 322, frame_, nullptr, GetModuleHandleA(nullptr), nullptr);
  SendMessageA(pane_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  SendMessageA(pane_, EM_LIMITTEXT, 0, 0);
  SetFocus(pane_);
}

// Destroying the frame destroys its child pane too. The font is a member, so it is released after
// this body, when the pane no longer uses it.
LogLikePane::~LogLikePane() { DestroyWindow(frame_); }

void HandleWaitingMessages() {
  MSG msg;
  // PeekMessage returns at once when nothing waits, so a timed caller does not block here.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace qxbench
