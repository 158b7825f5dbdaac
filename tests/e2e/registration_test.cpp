// Registration with the player's window, with the test as the player: the
// button's click reaches the registration, which leaves the atom to the
// player. What a registration holds is the Win32 tests' matter.
#include <gtest/gtest.h>

#include "main_form_design.h"
#include "player/player_contract.h"
#include "support/client_process.h"
#include "support/player_window.h"
#include "win32kit/bounded_send.h"
#include "winmsg/win32/atom_text.h"

namespace {

using e2e::ClientProcess;
using e2e::PlayerWindow;

TEST(Registration, AClickSendsTheCaptionInAnAtomLeftToThePlayer) {
  PlayerWindow player(player::PLAYER_WINDOW_TITLE, /*deleteAtoms=*/false);
  ClientProcess client;
  client.ClickAndWait(main_form::kInitButton.id);
  ASSERT_EQ(player.Registrations().size(), 1u);
  EXPECT_EQ(player.Registrations()[0].atomText, main_form::kMainWindowCaption);
  // The client added one reference and kept none of it: one delete frees it.
  const auto atom = static_cast<ATOM>(player.Registrations()[0].wParam);
  GlobalDeleteAtom(atom);
  EXPECT_EQ(winmsg::AtomText(atom), "");
  EXPECT_EQ(client.LogText(), "");
}

TEST(Registration, NotificationSentDuringTheRegistrationIsLoggedBeforeTheClickEnds) {
  PlayerWindow player(player::PLAYER_WINDOW_TITLE);
  ClientProcess client;
  std::string logDuringClick;
  player.onRegister = [&](const e2e::Registration&) {
    EXPECT_EQ(win32kit::SendBounded(client.Window(), player::WM_PLAYER_NOTIFY,
                                    player::NOTIFY_PLAY_STATE, player::STATE_PLAYING),
              0);
    // The client still waits in its registration send, yet reads out.
    logDuringClick = client.LogText();
  };
  client.ClickAndWait(main_form::kInitButton.id);
  EXPECT_EQ(logDuringClick, "Play state changed: Playing\r\n");
  EXPECT_EQ(client.LogText(), "Play state changed: Playing\r\n");
}

}  // namespace
