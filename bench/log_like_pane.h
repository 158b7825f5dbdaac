// The log as the program makes it, in the bench's own process: the same
// class, styles, font and size, for figures of the pane alone.
#pragma once

#include <windows.h>

#include "app/win32/form_font.h"
#include "win32kit/owners.h"

namespace qxbench {

class LogLikePane {
 public:
  LogLikePane();
  ~LogLikePane();
  LogLikePane(const LogLikePane&) = delete;
  LogLikePane& operator=(const LogLikePane&) = delete;

  HWND Pane() const { return pane_; }

 private:
  win32kit::Font font_{app::CreateFormFont(app::kDesignDpi)};
  HWND frame_ = nullptr;
  HWND pane_ = nullptr;
};

// Handles what waits in this thread's queue: the pane's timers and paints.
void HandleWaitingMessages();

}  // namespace qxbench
