// A Windows program that the bench starts and watches: the real client, or
// the minimal window program that its start-up and close are compared with.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "win32kit/owners.h"

namespace qxbench {

class RunningProgram {
 public:
  // Starts `commandLine` and waits until the process shows a top-level window
  // titled `caption` that answers a message; throws if none does in time.
  RunningProgram(const std::string& commandLine, const char* caption);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  HWND Window() const { return window_; }
  HANDLE Process() const { return process_.Get(); }
  // From the start request to the window answering.
  double StartUpMs() const { return startUpMs_; }
  // Asks the window to close as a user would and waits for the process to
  // end: the time from the request to the end, or a negative time if it hangs.
  double CloseMs();

 private:
  win32kit::Handle process_;
  HWND window_ = nullptr;
  double startUpMs_ = 0;
};

// `path` as one argument of a command line.
std::string Quoted(const std::string& path);

// A child control of the client's main window, by its field's name ("InitButton").
HWND ClientControl(HWND mainWindow, std::string_view name);
// Clicks a button as the user would; the program handles it in its own loop.
void Click(HWND button);

}  // namespace qxbench
