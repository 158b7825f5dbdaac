/*
 * Starts a program, times it until its window answers, and ends it again, with helpers to reach
 * and click the client's controls. The constructor polls for the window and then sends it a
 * message, so a constructed object has a window that has answered once. CloseMs ends the process
 * politely; the destructor terminates it if it still runs.
 */
#include "program.h"

#include <stdexcept>

#include "app/win32/form_controls.h"
#include "clock.h"
#include "win32kit/bounded_send.h"

namespace qxbench {
namespace {

constexpr DWORD kAnswerTimeoutMs = 20000;
constexpr double kStartTimeoutMs = 20000;

// WM_NULL asks for no action, so a reply shows only that the window's thread is handling messages.
bool Answers(HWND window) {
  return win32kit::SendBounded(window, WM_NULL, 0, 0, kAnswerTimeoutMs).has_value();
}

// The owner is checked because a window of another process may bear the same caption.
HWND ProcessWindow(DWORD processId, const char* caption) {
  HWND window = FindWindowA(nullptr, caption);
  DWORD owner = 0;
  if (window != nullptr) GetWindowThreadProcessId(window, &owner);
  return owner == processId ? window : nullptr;
}

}  // namespace

RunningProgram::RunningProgram(const std::string& commandLine, const char* caption) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // CreateProcessA takes a writable buffer for the command line, hence the copy.
  std::string line = commandLine;
  const double start = NowMs();
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &started))
    throw std::runtime_error("cannot start " + commandLine);
  process_.Reset(started.hProcess);
  const win32kit::Handle thread(started.hThread);
  while ((window_ = ProcessWindow(started.dwProcessId, caption)) == nullptr) {
    // A wait of 0 ms only asks whether the process has ended, so an early exit is reported at once
    // and not after the full 20 seconds.
    if (NowMs() - start > kStartTimeoutMs || WaitForSingleObject(Process(), 0) == WAIT_OBJECT_0)
      throw std::runtime_error(commandLine + " showed no window");
    Sleep(1);
  }
  if (!Answers(window_)) throw std::runtime_error(commandLine + " does not answer");
  startUpMs_ = NowMs() - start;
}

RunningProgram::~RunningProgram() {
  if (WaitForSingleObject(Process(), 0) != WAIT_OBJECT_0) {
    TerminateProcess(Process(), 99);
    WaitForSingleObject(Process(), 5000);
  }
}

double RunningProgram::CloseMs() {
  const double start = NowMs();
  PostMessageA(window_, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(Process(), 30000) != WAIT_OBJECT_0) return -1;
  return NowMs() - start;
}

HWND ClientControl(HWND mainWindow, std::string_view name) {
  const int id = app::ControlId(name);
  // GetDlgItem finds direct children only, so each container that can hold the control is tried in
  // turn.
  for (const char* parent : {"Panel1", "GroupBox1"}) {
    if (HWND control = GetDlgItem(GetDlgItem(mainWindow, app::ControlId(parent)), id))
      return control;
  }
  return nullptr;
}

// Posted, not sent: the caller must go on to pump messages or accept a connection while the click
// is being handled.
void Click(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace qxbench
