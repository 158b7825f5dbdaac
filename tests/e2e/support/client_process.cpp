#include "support/client_process.h"

#include <stdexcept>

#include "app/control_ids.h"
#include "app/form_texts.h"
#include "support/pump.h"
#include "support/screen.h"
#include "support/window_search.h"

namespace e2e {

std::string BesideTestProgram(const char* fileName) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string directory(path, length);
  return directory.substr(0, directory.find_last_of("\\/") + 1) + fileName;
}

ClientProcess::ClientProcess(int showCommand) {
  SeeRealPixels();
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(showCommand);
  std::string commandLine = "\"" + BesideTestProgram("quillomarex.exe") + "\"";
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process_))
    throw std::runtime_error("cannot start quillomarex.exe");
  // Idle means the window and its controls exist and the message loop runs.
  WaitForInputIdle(process_.hProcess, 10000);
  PumpUntil([&] {
    window_ = FindProcessWindow(process_.dwProcessId, [](HWND window) {
      return WindowTextOf(window) == app::MAIN_WINDOW_CAPTION;
    });
    return window_ != nullptr || !Running();
  });
  if (window_ == nullptr) {
    DWORD exitCode = 0;
    GetExitCodeProcess(process_.hProcess, &exitCode);
    TerminateProcess(process_.hProcess, 99);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    throw std::runtime_error("quillomarex.exe showed no main window (exit code " +
                             std::to_string(exitCode) + ")");
  }
  threadId_ = GetWindowThreadProcessId(window_, nullptr);
  WatchProcess(process_.hProcess, "quillomarex.exe");
}

ClientProcess::~ClientProcess() {
  ExpectEnd();
  if (Running()) {
    TerminateProcess(process_.hProcess, 99);
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

HWND ClientProcess::Control(int id) const {
  for (int parent : {app::ID_PANEL1, app::ID_GROUPBOX1}) {
    if (HWND control = GetDlgItem(GetDlgItem(window_, parent), id)) return control;
  }
  return GetDlgItem(window_, id);
}

HWND ClientProcess::Focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(threadId_, &info);
  return info.hwndFocus;
}

std::string ClientProcess::Text(HWND window) const {
  DWORD_PTR length = 0;
  SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &length);
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_NORMAL, 5000, &copied);
  text.resize(copied);
  return text;
}

std::string ClientProcess::LogText() const { return Text(Control(app::ID_MSGMEMO)); }

void ClientProcess::ClickAndWait(int id) const {
  // What a pressed button tells its parent; BM_CLICK would depend on mouse
  // capture, which a window that is not in front may not get.
  HWND button = Control(id);
  DWORD_PTR result = 0;
  SendMessageTimeoutA(GetParent(button), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(button), SMTO_NORMAL, 30000, &result);
}

DWORD ClientProcess::CloseAndWait(DWORD timeoutMs) {
  ExpectEnd();
  PostMessageA(window_, WM_CLOSE, 0, 0);
  PumpUntil([&] { return !Running(); }, timeoutMs);
  DWORD exitCode = STILL_ACTIVE;
  GetExitCodeProcess(process_.hProcess, &exitCode);
  return exitCode;
}

void ClientProcess::Kill(UINT exitCode) const { TerminateProcess(process_.hProcess, exitCode); }

void ClientProcess::ExpectEnd() const { UnwatchProcess(process_.hProcess); }

bool ClientProcess::Running() const {
  return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

}  // namespace e2e
