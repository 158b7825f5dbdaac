/*
 * Keeps a waiting test thread responsive: each round of PumpUntil dispatches queued messages,
 * tests the caller's condition, checks the watched processes and then sleeps briefly. The list of
 * watched processes is shared between threads under one mutex. WatchProcess stores the handle
 * without duplicating it, so UnwatchProcess must come before the handle is closed.
 */
#include "support/pump.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace e2e {
namespace {

struct Watched {
  HANDLE process;
  std::string name;
};

std::mutex watchedMutex;
std::vector<Watched> watched;

// Returns a copy, so that the mutex is not held during the wait.
std::vector<HANDLE> WatchedHandles() {
  std::lock_guard lock(watchedMutex);
  std::vector<HANDLE> handles;
  for (const Watched& entry : watched) handles.push_back(entry.process);
  return handles;
}

void HandleWaitingMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace

void WatchProcess(HANDLE process, std::string name) {
  std::lock_guard lock(watchedMutex);
  watched.push_back({process, std::move(name)});
}

void UnwatchProcess(HANDLE process) {
  std::lock_guard lock(watchedMutex);
  std::erase_if(watched, [&](const Watched& entry) { return entry.process == process; });
}

void CheckWatchedProcesses() {
  std::lock_guard lock(watchedMutex);
  for (const Watched& entry : watched) {
    // A timeout of 0 only polls: a process still running is skipped.
    if (WaitForSingleObject(entry.process, 0) != WAIT_OBJECT_0) continue;
    DWORD exitCode = 0;
    GetExitCodeProcess(entry.process, &exitCode);
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(exitCode));
    throw ProcessEnded(entry.name + " ended with exit code " + code +
                       " while the test waited for it" +
                       (exitCode >= 0xC0000000 ? " (it crashed; see its backtrace above)" : ""));
  }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    HandleWaitingMessages();
    if (done()) return true;
    try {
      CheckWatchedProcesses();
    } catch (const ProcessEnded&) {
      // The end may be what the wait was for.
      if (done()) return true;
      throw;
    }
    // Tested after the condition, so even a timeout of 0 handles messages and tries `done` once.
    if (GetTickCount64() >= deadline) return false;
    // A watched process that ends wakes the wait at once.
    const std::vector<HANDLE> handles = WatchedHandles();
    // The 10 ms limit makes the loop retest conditions that no message or process end announces,
    // such as a growing file.
    MsgWaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, 10,
                              QS_ALLINPUT);
  }
}

void PumpFor(DWORD milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

}  // namespace e2e
