/*
 * Runs the script on its own thread, one step at a time in queue order. Each step becomes a wait
 * on the shared state, a notification to the registered window, or a call on the TCP server. The
 * loop ends at a quit, when the player stops, or when the steps run out; in that last case the
 * window stays open until something closes it.
 */
#include "stand_in_player/win32/step_runner.h"

#include "player/player_contract.h"
#include "stand_in_player/text_format.h"
#include "stand_in_player/win32/notifier.h"

#include <chrono>
#include <string>

namespace stand_in {

namespace {

// False when the player stops; a step cut short by a quit is logged and the
// steps go on to that quit.
bool Waited(WaitEnd end, EventLog& log, const char* step) {
  if (end == WaitEnd::CutShort) log.Add(std::string(step) + " cut short by quit");
  return end != WaitEnd::Stopped;
}

// Returns false when no further step may run; a notification that fails is logged by the notifier
// and does not end the script.
bool RunStep(const Step& step, EventLog& log, PlayerState& state, ControlServer& server,
             HWND playerWindow) {
  switch (step.kind) {
    case StepKind::WaitRegister: {
      const HWND last = state.Target();
      log.Add(last != nullptr && !IsWindow(last)
                  ? "waiting for a registration: the window registered last is gone"
                  : "waiting for a registration");
      return Waited(state.WaitForTarget(), log, "wait-register");
    }
    case StepKind::WaitConnect:
      log.Add("waiting for a TCP client");
      return Waited(state.WaitForConnection(), log, "wait-connect");
    case StepKind::Send:
    case StepKind::Post:
      // The target is read anew for each step, so after a new registration the following steps go
      // to the new window.
      NotifyNumber(log, state.Target(),
                   step.kind == StepKind::Send ? Delivery::Send : Delivery::Post, step.code,
                   step.number);
      return true;
    case StepKind::SendText:
    case StepKind::PostText:
      NotifyText(log, state.Target(),
                 step.kind == StepKind::SendText ? Delivery::Send : Delivery::Post, step.code,
                 step.text);
      return true;
    case StepKind::Sleep:
      return Waited(state.Pause(std::chrono::milliseconds(step.number)), log, "sleep");
    case StepKind::Timeline:
      // With 3 it sends the texts for seconds 1, 2 and 3, each after a one-second pause; with 0 it
      // goes on until a live quit or a stop ends a pause.
      for (std::int64_t second = 1; step.number == 0 || second <= step.number; ++second) {
        const WaitEnd end = state.Pause(std::chrono::seconds(1));
        if (end != WaitEnd::Met) return Waited(end, log, "timeline");
        // A send waits for the answer, so a slow client stretches the interval beyond a second.
        NotifyText(log, state.Target(), Delivery::Send, player::NOTIFY_TIMELINE, ClockText(second));
      }
      return true;
    case StepKind::TcpSay:
      server.Say(step.text);
      return true;
    case StepKind::TcpClose:
      server.Close();
      return true;
    case StepKind::Quit:
      log.Add("quit");
      // Posted, as the window belongs to the main thread, which closes it, leaves its message loop
      // and then joins this thread.
      PostMessageA(playerWindow, WM_CLOSE, 0, 0);
      return false;
  }
  return true;
}

}  // namespace

void RunSteps(EventLog& log, PlayerState& state, ControlServer& server, HWND playerWindow) {
  while (const std::optional<Step> step = state.NextStep()) {
    if (!RunStep(*step, log, state, server, playerWindow)) {
      return;
    }
  }
}

}  // namespace stand_in
