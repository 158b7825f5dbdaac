// The stand-in player: takes the media player's place beside a client, for the
// client's tests and for anyone writing a client.
#include "control_server.h"
#include "event_log.h"
#include "options.h"
#include "player_state.h"
#include "player_window.h"
#include "script_step.h"
#include "step_runner.h"
#include "winsock_handles.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using stand_in::EventLog;
using stand_in::PlayerState;

// Lines the window shows.
constexpr std::size_t kShownEvents = 14;

HWND g_player_window = nullptr;

// Ctrl+C in the console ends the player the way closing its window does, with
// the connection closed in order and exit code 0.
BOOL WINAPI OnConsoleControl(DWORD) {
  PostMessageA(g_player_window, WM_CLOSE, 0, 0);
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
  } else if (!options.script_file.empty()) {
    std::ifstream file(options.script_file, std::ios::binary);
    if (!file) {
      throw stand_in::StepError("cannot open " + options.script_file);
    }
    source = options.script_file + " line ";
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
// skipped. The reader may sit in a read when the player exits, so it owns its
// share of what it touches and is never joined.
void ReadStepsFromStdin(std::shared_ptr<PlayerState> state, std::shared_ptr<EventLog> log) {
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, stdin) != nullptr) {
    std::string line = buffer;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
    }
    try {
      if (const auto step = stand_in::ParseStep(line)) {
        state->PushStep(*step);
      }
    } catch (const stand_in::StepError& error) {
      log->Add(std::string("step skipped: ") + error.what());
    }
  }
  state->EndSteps();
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

  auto state = std::make_shared<PlayerState>();
  const bool from_stdin = options.script_file == "-";
  if (!from_stdin) {
    try {
      QueueSteps(*state, options);
    } catch (const stand_in::StepError& error) {
      std::fprintf(stderr, "stand_in_player: %s\n", error.what());
      return 2;
    }
  }

  auto log = std::make_shared<EventLog>(stdout, kShownEvents);
  const stand_in::WinsockSession winsock;
  stand_in::PlayerWindow window(*log, *state);
  g_player_window = window.Create(GetModuleHandleA(nullptr));
  if (g_player_window == nullptr) {
    return 1;
  }
  log->SetListener([] { InvalidateRect(g_player_window, nullptr, TRUE); });
  SetConsoleCtrlHandler(&OnConsoleControl, TRUE);

  stand_in::ControlServer server(*log, *state);
  if (!winsock.ok()) {
    log->Add("tcp unavailable: Winsock did not start");
  } else {
    server.Start();
  }
  std::thread runner(stand_in::RunSteps, std::ref(*log), std::ref(*state), std::ref(server),
                     g_player_window);
  if (from_stdin) {
    std::thread(ReadStepsFromStdin, state, log).detach();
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
  return 0;
}
