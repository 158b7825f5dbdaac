/*
 * Starts the program as a child process and drives it through window messages, reading its state
 * back from its windows and its GUI thread. The constructor finds the main window, on which the
 * later lookups, clicks and reads depend. It then puts the process under watch, so that an
 * unforeseen end fails a waiting test. A wanted end therefore goes through ExpectEnd first, as
 * CloseAndWait and the destructor do.
 */
#include "support/client_process.h"

#include <stdexcept>
#include <string>

#include "main_form_design.h"
#include "support/pump.h"
#include "support/screen.h"
#include "support/window_search.h"
#include "win32kit/bounded_send.h"
#include "win32kit/program_path.h"
#include "win32kit/window_text.h"

namespace e2e {

ClientProcess::ClientProcess(int showCommand) {
  SeeRealPixels();
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(showCommand);
  // The quotes keep a path with spaces in one piece.
  std::string commandLine = "\"" + win32kit::BesideThisProgram("quillomarex.exe") + "\"";
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started))
    throw std::runtime_error("cannot start quillomarex.exe: error " +
                             std::to_string(GetLastError()));
  process_.Reset(started.hProcess);
  // The program's first thread is not needed: its windows tell its GUI thread.
  const win32kit::Handle thread(started.hThread);
  processId_ = started.dwProcessId;
  // Idle means the window and its controls exist and the message loop runs.
  WaitForInputIdle(process_.Get(), 10000);
  PumpUntil([&] {
    window_ = FindProcessWindow(processId_, [](HWND window) {
      return win32kit::WindowText(window) == main_form::kMainWindowCaption;
    });
    // Gives up early when the program has already ended, instead of waiting out the time.
    return window_ != nullptr || !Running();
  });
  if (window_ == nullptr) {
    DWORD exitCode = 0;
    GetExitCodeProcess(process_.Get(), &exitCode);
    // A constructor that throws gets no destructor call, so the process must be ended here or it
    // would outlive the test.
    TerminateProcess(process_.Get(), 99);
    throw std::runtime_error("quillomarex.exe showed no main window (exit code " +
                             std::to_string(exitCode) + ")");
  }
  threadId_ = GetWindowThreadProcessId(window_, nullptr);
  WatchProcess(process_.Get(), "quillomarex.exe");
}

ClientProcess::~ClientProcess() {
  ExpectEnd();
  if (Running()) {
    TerminateProcess(process_.Get(), 99);
    WaitForSingleObject(process_.Get(), 5000);
  }
}

// GetDlgItem sees direct children only, so the panel and the group box are searched before the
// main window itself. Null if none of them has the identifier.
HWND ClientProcess::Control(int id) const {
  for (int parent : {main_form::kPanel1.id, main_form::kGroupBox1.id}) {
    if (HWND control = GetDlgItem(GetDlgItem(window_, parent), id)) return control;
  }
  return GetDlgItem(window_, id);
}

GUITHREADINFO ClientProcess::GuiThreadInfo() const {
  GUITHREADINFO info{};
  // The call fails unless the size is set. On failure the other fields stay zero, which reads as
  // no focus and no move or size loop.
  info.cbSize = sizeof info;
  GetGUIThreadInfo(threadId_, &info);
  return info;
}

HWND ClientProcess::Focus() const { return GuiThreadInfo().hwndFocus; }

bool ClientProcess::MovingOrSizing() const { return (GuiThreadInfo().flags & GUI_INMOVESIZE) != 0; }

std::string ClientProcess::LogText() const {
  return win32kit::WindowText(Control(main_form::kMSGMemo.id));
}

void ClientProcess::ClickAndWait(int id) const {
  // What a pressed button tells its parent; BM_CLICK would depend on mouse
  // capture, which a window that is not in front may not get. A connect may
  // take a while: the old reader ends first.
  HWND button = Control(id);
  win32kit::SendBounded(GetParent(button), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(button), 30000);
}

// The watch is lifted before the close is posted, or the awaited end would itself fail the wait.
// Returns STILL_ACTIVE (259) if the time runs out. A second call after the end returns the same
// exit code, since the process handle stays open.
DWORD ClientProcess::CloseAndWait(DWORD timeoutMs) {
  ExpectEnd();
  PostMessageA(window_, WM_CLOSE, 0, 0);
  PumpUntil([&] { return !Running(); }, timeoutMs);
  DWORD exitCode = STILL_ACTIVE;
  GetExitCodeProcess(process_.Get(), &exitCode);
  return exitCode;
}

void ClientProcess::Kill(UINT exitCode) const { TerminateProcess(process_.Get(), exitCode); }

void ClientProcess::ExpectEnd() const { UnwatchProcess(process_.Get()); }

bool ClientProcess::Running() const {
  // A process handle is signaled once the process has ended, so a wait of zero that times out
  // means it still runs.
  return WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT;
}

}  // namespace e2e
