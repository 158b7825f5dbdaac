// The real quillomarex.exe, started as its own process, driven from outside.
#pragma once

#include <windows.h>

#include <string>

#include "win32kit/owners.h"

namespace e2e {

class ClientProcess {
 public:
  // Starts the program beside the test executable with this start-up show
  // command and waits for its main window.
  explicit ClientProcess(int showCommand = SW_SHOWNORMAL);
  // Ends the program if it still runs.
  ~ClientProcess();
  ClientProcess(const ClientProcess&) = delete;
  ClientProcess& operator=(const ClientProcess&) = delete;

  HWND Window() const { return window_; }
  DWORD ProcessId() const { return processId_; }
  // A control by its identifier, looked up below the main window.
  HWND Control(int id) const;
  // The window that has the keyboard focus in the program's GUI thread.
  HWND Focus() const;
  // True while the program's GUI thread runs the system's move or size loop.
  bool MovingOrSizing() const;
  std::string LogText() const;
  // Presses a button and returns once its handler ran.
  void ClickAndWait(int id) const;
  // Asks the window to close and waits for the program's end; its exit code.
  DWORD CloseAndWait(DWORD timeoutMs = 10000);
  // Until this is called, every wait of the test fails at once when the
  // program ends (see PumpUntil); a test that lets it end says so first.
  void ExpectEnd() const;
  // Ends the program from outside, as a crash would, without ExpectEnd.
  void Kill(UINT exitCode) const;
  bool Running() const;

 private:
  GUITHREADINFO GuiThreadInfo() const;

  win32kit::Handle process_;
  DWORD processId_ = 0;
  HWND window_ = nullptr;
  DWORD threadId_ = 0;
};

}  // namespace e2e
