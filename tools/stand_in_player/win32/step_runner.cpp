#include "stand_in_player/win32/step_runner.h"

#include "player/player_contract.h"
#include "stand_in_player/text_format.h"
#include "stand_in_player/win32/notifier.h"

#include <chrono>

namespace stand_in {

namespace {

// False when the player stops during the step.
bool RunStep(const Step& step, EventLog& log, PlayerState& state, ControlServer& server,
             HWND playerWindow) {
  switch (step.kind) {
    case StepKind::WaitRegister:
      log.Add("waiting for a registration");
      return state.WaitForTarget();
    case StepKind::WaitConnect:
      log.Add("waiting for a TCP client");
      return state.WaitForConnection();
    case StepKind::Send:
    case StepKind::Post:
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
      return state.Pause(std::chrono::milliseconds(step.number));
    case StepKind::Timeline:
      for (std::int64_t second = 1; step.number == 0 || second <= step.number; ++second) {
        if (!state.Pause(std::chrono::seconds(1))) {
          return false;
        }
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
