// Waiting in a test thread that must keep handling window messages meanwhile
// (the program under test sends messages to the test's windows), and noticing
// at once when the program under test ends while a test waits for it.
#pragma once

#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace e2e {

// A watched process ended while a test waited for something else; what()
// names the program and its exit code.
class ProcessEnded : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// From now on every wait below throws ProcessEnded as soon as `process` has
// ended, unless the wait's own condition holds. The handle must stay open
// until UnwatchProcess.
void WatchProcess(HANDLE process, std::string name);
// The process may end from now on (it was asked to close, or is let go).
void UnwatchProcess(HANDLE process);
// Throws ProcessEnded when a watched process has ended.
void CheckWatchedProcesses();

// Handles this thread's messages until `done` holds; false when the time ran out.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000);

// Handles this thread's messages for a while: for pacing what a test does
// (pieces of a stream that must arrive apart), never to wait for an effect.
void PumpFor(DWORD milliseconds);

}  // namespace e2e
