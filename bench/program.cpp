#include "program.h"

#include <stdexcept>

#include "app/control_ids.h"
#include "clock.h"

namespace qxbench {
namespace {

constexpr DWORD kAnswerTimeoutMs = 20000;
constexpr double kStartTimeoutMs = 20000;

bool Answers(HWND window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &result) !=
         0;
}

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
  std::string line = commandLine;
  const double start = NowMs();
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process_))
    throw std::runtime_error("cannot start " + commandLine);
  while ((window_ = ProcessWindow(process_.dwProcessId, caption)) == nullptr) {
    if (NowMs() - start > kStartTimeoutMs ||
        WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0)
      throw std::runtime_error(commandLine + " showed no window");
    Sleep(1);
  }
  if (!Answers(window_)) throw std::runtime_error(commandLine + " does not answer");
  startUpMs_ = NowMs() - start;
}

RunningProgram::~RunningProgram() {
  if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) {
    TerminateProcess(process_.hProcess, 99);
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

double RunningProgram::CloseMs() {
  const double start = NowMs();
  PostMessageA(window_, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0) return -1;
  return NowMs() - start;
}

HWND ClientControl(HWND mainWindow, int id) {
  for (int parent : {app::ID_PANEL1, app::ID_GROUPBOX1}) {
    if (HWND control = GetDlgItem(GetDlgItem(mainWindow, parent), id)) return control;
  }
  return nullptr;
}

void Click(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

LRESULT SendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, kAnswerTimeoutMs, &result);
  return static_cast<LRESULT>(result);
}

}  // namespace qxbench
