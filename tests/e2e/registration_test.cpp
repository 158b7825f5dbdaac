// Registration with the player's window, with the test as the player.
#include <gtest/gtest.h>

#include "app/control_ids.h"
#include "app/form_texts.h"
#include "player/player_contract.h"
#include "support/client_process.h"
#include "support/player_window.h"
#include "support/pump.h"

namespace {

using e2e::ClientProcess;
using e2e::PlayerWindow;

TEST(Registration, EachClickSendsOneRegistrationWithTheCaptionInAnAtom) {
  PlayerWindow player(player::PLAYER_WINDOW_TITLE, /*deleteAtoms=*/false);
  ClientProcess client;
  client.ClickAndWait(app::ID_INITBUTTON);
  client.ClickAndWait(app::ID_INITBUTTON);
  ASSERT_EQ(player.Registrations().size(), 2u);
  for (const auto& registration : player.Registrations()) {
    EXPECT_EQ(registration.wParam >> 16, 0u);
    EXPECT_EQ(registration.lParam, 200);
    EXPECT_EQ(registration.atomText, app::MAIN_WINDOW_CAPTION);
  }
  // Both adds named the same atom; the client dropped neither reference, so
  // it takes two deletes to free it.
  const auto atom = static_cast<ATOM>(player.Registrations()[0].wParam);
  EXPECT_EQ(player.Registrations()[1].wParam, player.Registrations()[0].wParam);
  GlobalDeleteAtom(atom);
  EXPECT_EQ(e2e::AtomText(atom), app::MAIN_WINDOW_CAPTION);
  GlobalDeleteAtom(atom);
  EXPECT_EQ(e2e::AtomText(atom), "");
  EXPECT_EQ(client.LogText(), "");
}

TEST(Registration, TheAtomHoldsTheCaptionAtTheMomentOfTheClick) {
  PlayerWindow player(player::PLAYER_WINDOW_TITLE);
  ClientProcess client;
  const std::string changed = "Tesk Player Communication Sample Application v2.00 (test)";
  DWORD_PTR result = 0;
  SendMessageTimeoutA(client.Window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(changed.c_str()),
                      SMTO_NORMAL, 5000, &result);
  client.ClickAndWait(app::ID_INITBUTTON);
  ASSERT_EQ(player.Registrations().size(), 1u);
  EXPECT_EQ(player.Registrations()[0].atomText, changed);
}

TEST(Registration, WithoutAPlayerWindowNothingIsAddedOrSent) {
  // Windows whose titles only resemble the player's, the client's own among them.
  PlayerWindow longer("Tesk Player 2");
  PlayerWindow shorter("Tesk Playe");
  ClientProcess client;
  client.ClickAndWait(app::ID_INITBUTTON);
  EXPECT_TRUE(longer.Registrations().empty());
  EXPECT_TRUE(shorter.Registrations().empty());
  EXPECT_EQ(GlobalFindAtomA(app::MAIN_WINDOW_CAPTION), 0);
  EXPECT_EQ(client.LogText(), "");
}

TEST(Registration, NotificationSentDuringTheRegistrationIsLoggedBeforeTheClickEnds) {
  PlayerWindow player(player::PLAYER_WINDOW_TITLE);
  ClientProcess client;
  std::string logDuringClick;
  player.onRegister = [&](const e2e::Registration&) {
    DWORD_PTR result = 1;
    EXPECT_NE(
        SendMessageTimeoutA(client.Window(), player::WM_PLAYER_NOTIFY, player::NOTIFY_PLAY_STATE,
                            player::STATE_PLAYING, SMTO_NORMAL, 5000, &result),
        0)
        << GetLastError();
    EXPECT_EQ(result, 0u);
    // The client still waits in its registration send, yet reads out.
    logDuringClick = client.LogText();
  };
  client.ClickAndWait(app::ID_INITBUTTON);
  EXPECT_EQ(logDuringClick, "Play state changed: Playing\r\n");
  EXPECT_EQ(client.LogText(), "Play state changed: Playing\r\n");
}

}  // namespace
