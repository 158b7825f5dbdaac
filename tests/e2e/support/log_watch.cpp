#include "support/log_watch.h"

#include "main_form_design.h"
#include "player/player_contract.h"
#include "support/player_window.h"
#include "support/pump.h"

namespace e2e {

bool LogBecomes(const ClientProcess& client, const std::string& expected, DWORD timeoutMs) {
  return PumpUntil([&] { return client.LogText() == expected; }, timeoutMs);
}

bool LogStays(const ClientProcess& client, const std::string& expected, DWORD forMs) {
  return !PumpUntil([&] { return client.LogText() != expected; }, forMs);
}

std::optional<std::string> CloseAndReadLog(ClientProcess& client) {
  // The program quits as soon as its close handler returns, taking the log
  // with it. A click on "SendMessage Connect" queued right behind the close
  // is still handled before the quit, and its registration, sent to a window
  // titled as the player, holds the program while the test reads the log.
  // Both are posted while a first such click holds the program, so that the
  // program cannot take the close and quit before the second click is queued.
  PlayerWindow player(player::PLAYER_WINDOW_TITLE);
  HWND button = client.Control(main_form::kInitButton.id);
  const auto click = [&] {
    PostMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(main_form::kInitButton.id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
  };
  std::optional<std::string> log;
  client.ExpectEnd();
  player.onRegister = [&](const Registration&) {
    if (player.Registrations().size() == 1) {
      PostMessageA(client.Window(), WM_CLOSE, 0, 0);
      click();
    } else {
      log = client.LogText();
    }
  };
  click();
  PumpUntil([&] { return log.has_value() || !client.Running(); });
  return log;
}

}  // namespace e2e
