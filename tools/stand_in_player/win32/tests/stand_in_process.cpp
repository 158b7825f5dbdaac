#include "stand_in_player/win32/tests/stand_in_process.h"

#include "player/player_contract.h"
#include "win32kit/program_path.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>

namespace stand_in_testing {

namespace {

std::string CommandLine(const std::vector<std::string>& arguments) {
  std::string line = "\"" + win32kit::BesideThisProgram("stand_in_player.exe") + "\"";
  for (const std::string& argument : arguments) {
    if (argument.find('"') != std::string::npos)
      throw std::invalid_argument("an argument with a quote: " + argument);
    line += " \"" + argument + "\"";
  }
  return line;
}

struct Pipe {
  win32kit::Handle read;
  win32kit::Handle write;
};

// The child's end is inherited, ours is not.
Pipe MakePipe(bool childReads) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  if (!CreatePipe(&read, &write, &inherit, 0)) throw std::runtime_error("cannot make a pipe");
  Pipe pipe{win32kit::Handle(read), win32kit::Handle(write)};
  SetHandleInformation(childReads ? write : read, HANDLE_FLAG_INHERIT, 0);
  return pipe;
}

}  // namespace

StandInProcess::StandInProcess(const std::vector<std::string>& arguments) {
  Pipe input = MakePipe(true);
  Pipe output = MakePipe(false);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.read.Get();
  startup.hStdOutput = output.write.Get();
  startup.hStdError = output.write.Get();
  PROCESS_INFORMATION started{};
  std::string commandLine = CommandLine(arguments);
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &started))
    throw std::runtime_error("cannot start stand_in_player.exe: error " +
                             std::to_string(GetLastError()));
  process_.Reset(started.hProcess);
  const win32kit::Handle firstThread(started.hThread);
  processId_ = started.dwProcessId;
  // Only the child holds the other ends now, so its end is our end of file.
  input_ = std::move(input.write);
  output_ = std::move(output.read);
  stopReading_.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  reader_ = std::thread(&StandInProcess::ReadOutput, this);
}

// A player still running is closed as its user closes it, so that it closes
// its sockets itself; killing it is the last resort. Under Wine, a lane's
// port was seen taken for minutes after a test there had killed a player that
// listened on it.
StandInProcess::~StandInProcess() {
  constexpr DWORD kEndMs = 5000;
  if (!Ended(0)) {
    if (HWND window = Window()) PostMessageA(window, WM_CLOSE, 0, 0);
    if (!Ended(kEndMs)) {
      TerminateProcess(process_.Get(), 99);
      Ended(kEndMs);
    }
  }
  input_.Reset();
  SetEvent(stopReading_.Get());
  reader_.join();
}

// The reader does not wait for the end of the pipe: under Wine another
// process may hold the player's end long after the player has ended (a test
// then waited for ever at its end). It takes what is there, and once told to
// stop, what is left. An empty pipe seen after the player had ended holds
// nothing more from the player: every write of the player was in the pipe
// when it ended.
void StandInProcess::ReadOutput() {
  constexpr DWORD kLookMs = 10;
  char buffer[65536];
  for (;;) {
    const bool ended = WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0;
    DWORD available = 0;
    if (!PeekNamedPipe(output_.Get(), nullptr, 0, nullptr, &available, nullptr)) break;
    if (available == 0) {
      if (ended) MarkDrained();
      if (WaitForSingleObject(stopReading_.Get(), kLookMs) == WAIT_OBJECT_0) break;
      continue;
    }
    DWORD count = 0;
    if (!ReadFile(output_.Get(), buffer, std::min<DWORD>(available, sizeof buffer), &count,
                  nullptr) ||
        count == 0)
      break;
    {
      std::lock_guard lock(mutex_);
      text_.append(buffer, count);
    }
    grown_.notify_all();
  }
  MarkDrained();
}

void StandInProcess::MarkDrained() {
  {
    std::lock_guard lock(mutex_);
    drained_ = true;
  }
  grown_.notify_all();
}

void StandInProcess::WriteInput(std::string_view bytes) {
  DWORD written = 0;
  for (std::size_t at = 0; at < bytes.size(); at += written) {
    if (!WriteFile(input_.Get(), bytes.data() + at, static_cast<DWORD>(bytes.size() - at), &written,
                   nullptr))
      throw std::runtime_error("cannot write to the player's standard input");
  }
}

void StandInProcess::CloseInput() { input_.Reset(); }

net::Socket StandInProcess::ConnectClient() {
  if (!WaitForOutput("tcp listening on")) return {};
  net::Socket client(net::OpenTcpSocket());
  if (!client || net::ConnectIpv4(client.Handle(), net::kLoopback, player::TCP_CONTROL_PORT) != 0)
    return {};
  return client;
}

bool StandInProcess::WaitForOutput(std::string_view part, DWORD timeoutMs) {
  return WaitForOutputWhere([&](const std::string& text) { return text.find(part) != text.npos; },
                            timeoutMs);
}

bool StandInProcess::WaitForOutputWhere(const std::function<bool(const std::string&)>& done,
                                        DWORD timeoutMs) {
  std::unique_lock lock(mutex_);
  return grown_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return done(text_); });
}

bool StandInProcess::WaitForQuietOutput(DWORD quietMs, DWORD timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::unique_lock lock(mutex_);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::size_t size = text_.size();
    if (!grown_.wait_for(lock, std::chrono::milliseconds(quietMs),
                         [&] { return text_.size() != size; }))
      return true;
  }
  return false;
}

std::string StandInProcess::Output() const {
  std::lock_guard lock(mutex_);
  return text_;
}

std::string StandInProcess::OutputTail() const {
  constexpr std::size_t kTail = 2000;
  std::lock_guard lock(mutex_);
  return text_.size() <= kTail ? text_ : "..." + text_.substr(text_.size() - kTail);
}

std::optional<DWORD> StandInProcess::WaitForExit(DWORD timeoutMs) {
  constexpr auto kDrainLimit = std::chrono::seconds(10);
  if (!Ended(timeoutMs)) return std::nullopt;
  {
    // The player's last lines may still be in the pipe: the reader polls it.
    std::unique_lock lock(mutex_);
    if (!grown_.wait_for(lock, kDrainLimit, [&] { return drained_; }))
      throw std::runtime_error("the player's output was not read to its end within 10 s");
  }
  DWORD exitCode = 0;
  GetExitCodeProcess(process_.Get(), &exitCode);
  return exitCode;
}

bool StandInProcess::Ended(DWORD timeoutMs) const {
  return WaitForSingleObject(process_.Get(), timeoutMs) == WAIT_OBJECT_0;
}

HWND StandInProcess::Window() const {
  HWND window = nullptr;
  while ((window = FindWindowExA(nullptr, window, nullptr, player::PLAYER_WINDOW_TITLE))) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == processId_) return window;
  }
  return nullptr;
}

TemporaryFile::TemporaryFile(std::string_view content) {
  char folder[MAX_PATH];
  char path[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  if (GetTempFileNameA(folder, "sip", 0, path) == 0)
    throw std::runtime_error("cannot name a temporary file");
  path_ = path;
  std::ofstream(path_, std::ios::binary) << content;
}

TemporaryFile::~TemporaryFile() { DeleteFileA(path_.c_str()); }

}  // namespace stand_in_testing
