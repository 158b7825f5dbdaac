// Finding another process's top-level windows.
#pragma once

#include <windows.h>

#include <functional>

namespace e2e {

// The first top-level window of the process that `matches` accepts, or null.
HWND FindProcessWindow(DWORD processId, const std::function<bool(HWND)>& matches);

}  // namespace e2e
