/*
 * Makes the client register with the player double and times single notifications to a window.
 * RegisterClient must keep dispatching messages while it waits, whereas TimedNotification measures
 * one blocking send.
 */
#include "player_window.h"

#include <stdexcept>

#include "clock.h"
#include "player/player_contract.h"
#include "player_double/win32/notification_sender.h"
#include "program.h"

namespace qxbench {

HWND RegisterClient(playerdouble::PlayerWindow& player, HWND clientWindow) {
  const std::size_t before = player.Registrations().size();
  Click(ClientControl(clientWindow, "InitButton"));
  const double deadline = NowMs() + 10000;
  MSG msg;
  // The registration count tells a new registration from earlier ones. A window of this thread
  // handles what another process sends it only while the thread pumps, so sleeping here without
  // dispatching would block the client.
  while (player.Registrations().size() == before && NowMs() < deadline) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  const std::string caption =
      player.Registrations().size() > before ? player.Registrations().back().atomText : "";
  HWND registered = caption.empty() ? nullptr : FindWindowA(nullptr, caption.c_str());
  if (registered == nullptr) throw std::runtime_error("the client did not register");
  return registered;
}

double TimedNotification(HWND receiver, const std::string& text) {
  // Made before the clock starts, so that creating the atom is not in the figure.
  const playerdouble::PlayerAtom atom(text);
  const double start = NowMs();
  playerdouble::SendNotification(receiver, player::NOTIFY_OSD_SHOW, atom.Number(), 20000);
  return NowMs() - start;
}

}  // namespace qxbench
