// Waiting in a test thread that must keep handling window messages meanwhile
// (the program under test sends messages to the test's windows).
#pragma once

#include <windows.h>

#include <functional>

namespace e2e {

// Handles this thread's messages until `done` holds; false when the time ran out.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000);

// Handles this thread's messages for a while.
void PumpFor(DWORD milliseconds);

}  // namespace e2e
