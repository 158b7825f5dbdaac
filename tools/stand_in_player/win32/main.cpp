// The stand-in player: takes the media player's place beside a client, for the
// client's tests and for anyone writing a client.
#include "player/player_contract.h"
#include "stand_in_player/check/check_report.h"
#include "stand_in_player/check/grading.h"
#include "stand_in_player/control_server.h"
#include "stand_in_player/event_log.h"
#include "stand_in_player/options.h"
#include "stand_in_player/script_input.h"
#include "stand_in_player/script_step.h"
#include "stand_in_player/thread_guard.h"
#include "stand_in_player/win32/check/client_check.h"
#include "stand_in_player/win32/player_state.h"
#include "stand_in_player/win32/player_window.h"
#include "stand_in_player/win32/step_runner.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using stand_in::EventLog;
using stand_in::PlayerState;

// Lines the window shows.
constexpr std::size_t kShownEvents = 14;

std::atomic<HWND> playerWindow = nullptr;
// Set once the player has closed its connection and its window.
HANDLE playerEnded = CreateEventA(nullptr, TRUE, FALSE, nullptr);
// Windows ends the process about 5 s after a console close, logoff or
// shutdown event, or as soon as the handler returns.
constexpr DWORD kConsoleCloseWaitMs = 4000;

// Ctrl+C in the console, and its close button, end the player the way
// closing its window does, with the connection closed in order and exit code
// 0. For a close the handler waits for that end: the process ends when it
// returns.
BOOL WINAPI OnConsoleControl(DWORD event) {
  PostMessageA(playerWindow, WM_CLOSE, 0, 0);
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
    WaitForSingleObject(playerEnded, kConsoleCloseWaitMs);
  }
  return TRUE;
}

std::vector<std::string> LinesOf(std::istream&& in) {
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// Parses every line before the first step runs, so that a typo stops the
// program instead of half a script.
void QueueSteps(PlayerState& state, const stand_in::Options& options) {
  std::string source = "argument ";
  std::vector<std::string> lines = options.steps;
  if (options.demo) {
    source = "demo line ";
    lines = LinesOf(std::istringstream(stand_in::kDemoScript));
  } else if (!options.scriptFile.empty()) {
    std::ifstream file(options.scriptFile, std::ios::binary);
    if (!file) {
      throw stand_in::StepError("cannot open " + options.scriptFile);
    }
    source = options.scriptFile + " line ";
    lines = LinesOf(std::move(file));
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    try {
      if (const auto step = stand_in::ParseStep(lines[i])) {
        state.PushStep(*step);
      }
    } catch (const stand_in::StepError& error) {
      throw stand_in::StepError(source + std::to_string(i + 1) + ": " + error.what());
    }
  }
  state.EndSteps();
}

// Standard input runs each step as it arrives; a wrong line is reported and
// skipped, a quit ends the waits ahead of it, and the end of the input ends
// the player after the steps read. The reader may sit in a read when the player exits, so it owns
// its share of what it touches and is never joined. It reads the handle itself, not the C library's
// stdin: a read there holds the stream's lock, and the exit, which flushes every stream, would wait
// for it for ever.
void ReadStepsFromStdin(const std::shared_ptr<PlayerState>& state, EventLog& log) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const auto readSome = [input](char* buffer, std::size_t size) -> std::size_t {
    DWORD count = 0;
    if (!ReadFile(input, buffer, static_cast<DWORD>(size), &count, nullptr)) return 0;
    return count;
  };
  stand_in::ReadLines(readSome, [&](const std::string& line) {
    try {
      if (const auto step = stand_in::ParseStep(line)) {
        state->PushLiveStep(*step);
      }
    } catch (const stand_in::StepError& error) {
      log.Add(std::string("step skipped: ") + error.what());
    }
  });
  log.Add("end of standard input: the player ends after the steps read");
}

int RunPlayer(const stand_in::Options& options) {
  auto state = std::make_shared<PlayerState>();
  const bool fromStdin = options.scriptFile == "-";
  if (!fromStdin) {
    try {
      QueueSteps(*state, options);
    } catch (const stand_in::StepError& error) {
      std::fprintf(stderr, "stand_in_player: %s\n", error.what());
      return 2;
    }
  }

  auto log = std::make_shared<EventLog>(stdout, kShownEvents);
  // Lines come before the window does: the port is taken first.
  log->SetListener([] {
    if (const HWND window = playerWindow) InvalidateRect(window, nullptr, TRUE);
  });
  // A second player beside the first would split a client's two channels:
  // its registration to one, its connection to the other.
  stand_in::ControlServer server(*log, [state](bool connected) { state->SetConnected(connected); });
  if (!server.Start(player::TCP_CONTROL_PORT)) return 1;
  if (FindWindowA(nullptr, player::PLAYER_WINDOW_TITLE) != nullptr) {
    log->Add(std::string("a window titled \"") + player::PLAYER_WINDOW_TITLE +
             "\" exists already, most likely a stand-in left running or the player; close it "
             "(under Wine: wineserver -k with its WINEPREFIX) and start again");
    return 1;
  }

  std::unique_ptr<stand_in::PlayerWindow> window;
  try {
    window = std::make_unique<stand_in::PlayerWindow>(*log, *state);
  } catch (const std::exception& error) {
    log->Add(error.what());
    return 1;
  }
  playerWindow = window->Window();
  SetConsoleCtrlHandler(&OnConsoleControl, TRUE);

  std::thread runner([&log = *log, &state = *state, &server] {
    stand_in::RunGuarded(log, "step thread",
                         [&] { stand_in::RunSteps(log, state, server, playerWindow); });
  });
  if (fromStdin) {
    std::thread([state, log] {
      stand_in::RunGuarded(*log, "standard input thread", [&] { ReadStepsFromStdin(state, *log); });
      state->PushStep(stand_in::Step{});  // a quit
      state->EndSteps();
    }).detach();
  }

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }

  state->Stop();
  runner.join();
  server.Stop();
  log->Add("player closed");
  SetEvent(playerEnded);
  return 0;
}

void Print(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// The check's exit code when it could not grade: a wrong command line, a
// report file that cannot be written, the port or the title taken. Exit code
// 1 is a client's that failed or skipped a check.
constexpr int kCannotCheck = 2;

// One graded session against the client that registers and connects; the
// report on standard output and, if asked, as JSON in a file.
int CheckClient(const stand_in::Options& options) {
  using namespace stand_in::check;
  // The report's file is opened first: a path that cannot be written is
  // found before the session, not after it.
  std::ofstream json;
  if (!options.jsonFile.empty()) {
    json.open(options.jsonFile, std::ios::binary | std::ios::trunc);
    if (!json) {
      Print("cannot write the report to " + options.jsonFile);
      return kCannotCheck;
    }
  }
  CheckSettings settings;
  settings.wait = std::chrono::milliseconds(static_cast<std::int64_t>(options.waitSeconds * 1000));
  std::optional<ClientCheck> check;
  try {
    check.emplace(settings);
  } catch (const std::exception& error) {
    Print(error.what());
    return kCannotCheck;
  }
  char intro[160];
  std::snprintf(intro, sizeof intro,
                "Checking the client that registers and connects: do what each ACTION line "
                "says (each waits %g s).",
                options.waitSeconds);
  Print(intro);
  const auto start = std::chrono::steady_clock::now();
  const SessionFacts facts =
      check->Run({[](Cue cue) { Print(std::string(kCuePrefix) + std::string(CueText(cue))); },
                  [](const std::string& note) { Print("  " + note); }});
  check.reset();
  char took[64];
  std::snprintf(took, sizeof took, "  the session took %.1f s",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  Print(took);

  const std::vector<CheckResult> results = Grade(facts);
  Print("");
  for (const CheckResult& result : results) Print(ReportLine(result));
  Print(SummaryLine(results));
  if (json.is_open() && !(json << ReportJson(results)).flush()) {
    Print("cannot write the report to " + options.jsonFile);
    return kCannotCheck;
  }
  return ExitCode(results);
}

}  // namespace

int main(int argc, char** argv) {
  stand_in::Options options;
  try {
    options = stand_in::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const stand_in::UsageError& error) {
    std::fprintf(stderr, "stand_in_player: %s\nTry --help.\n", error.what());
    return 2;
  }
  if (options.help) {
    std::fputs(stand_in::UsageText().c_str(), stdout);
    return 0;
  }
  try {
    return options.checkClient ? CheckClient(options) : RunPlayer(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "stand_in_player: %s\n", error.what());
    return 1;
  }
}
