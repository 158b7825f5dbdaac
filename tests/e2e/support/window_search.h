// Finding another process's top-level windows.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace e2e {

// The first top-level window of the process that `matches` accepts, or null.
HWND FindProcessWindow(DWORD processId, const std::function<bool(HWND)>& matches);

// A top-level window's text, read without a message to its thread.
std::string WindowTextOf(HWND window);

}  // namespace e2e
