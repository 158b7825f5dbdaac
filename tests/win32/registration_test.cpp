// Registration with the player's window, inside one process: the test's
// windows play the player and the main window.
#include "winmsg/win32/atom_text.h"
#include "winmsg/win32/registration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "import_patch.h"
#include "main_form_design.h"
#include "player/player_contract.h"
#include "support/player_window.h"

namespace {

using e2e::PlayerWindow;

TEST(Registration, EachCallSendsTheCaptionAsItIsNowInAnAtomOfItsOwn) {
  PlayerWindow player(player::PLAYER_WINDOW_TITLE, /*deleteAtoms=*/false);
  PlayerWindow mainWindow(main_form::kMainWindowCaption);
  winmsg::RegisterWithPlayer(mainWindow.Window());
  const std::string changed = std::string(main_form::kMainWindowCaption) + " (changed)";
  SetWindowTextA(mainWindow.Window(), changed.c_str());
  winmsg::RegisterWithPlayer(mainWindow.Window());
  winmsg::RegisterWithPlayer(mainWindow.Window());

  const auto& registrations = player.Registrations();
  ASSERT_EQ(registrations.size(), 3u);
  EXPECT_EQ(registrations[0].atomText, main_form::kMainWindowCaption);
  for (const auto& registration : registrations) {
    EXPECT_EQ(registration.wParam >> 16, 0u) << "wParam is the atom alone";
    EXPECT_EQ(registration.lParam, player::REGISTER_ARGUMENT);
  }
  EXPECT_EQ(registrations[1].atomText, changed);
  // Both adds of the changed caption named one atom; the caller dropped
  // neither reference, so it takes two deletes to free it.
  const auto atom = static_cast<ATOM>(registrations[1].wParam);
  EXPECT_EQ(registrations[2].wParam, registrations[1].wParam);
  GlobalDeleteAtom(atom);
  EXPECT_EQ(winmsg::AtomText(atom), changed);
  GlobalDeleteAtom(atom);
  EXPECT_EQ(winmsg::AtomText(atom), "");
  GlobalDeleteAtom(static_cast<ATOM>(registrations[0].wParam));
}

TEST(Registration, OnlyAWindowWithThePlayersExactTitleIsThePlayer) {
  // Titles that only resemble the player's, the main window's own among them.
  PlayerWindow longer("Tesk Player 2");
  PlayerWindow shorter("Tesk Playe");
  PlayerWindow mainWindow(main_form::kMainWindowCaption);
  winmsg::RegisterWithPlayer(mainWindow.Window());
  EXPECT_TRUE(longer.Registrations().empty());
  EXPECT_TRUE(shorter.Registrations().empty());
  EXPECT_TRUE(mainWindow.Registrations().empty());
  EXPECT_EQ(GlobalFindAtomA(main_form::kMainWindowCaption), 0) << "no atom without a player";
}

// The player's window, closed by the patch below at the moment the
// registration makes its atom: after the search, before the send.
std::unique_ptr<PlayerWindow> closingPlayer;
const win32test::ImportPatch* atomPatch = nullptr;

ATOM WINAPI ClosePlayerThenAddAtom(const char* text) {
  closingPlayer.reset();
  return atomPatch->Original<ATOM(WINAPI*)(const char*)>()(text);
}

// The send fails before it reaches the player (Windows refuses it alike when
// the player runs elevated): nobody would delete the atom but the sender.
TEST(Registration, AnAtomThePlayerNeverReceivedIsDeleted) {
  closingPlayer = std::make_unique<PlayerWindow>(player::PLAYER_WINDOW_TITLE);
  PlayerWindow mainWindow(main_form::kMainWindowCaption);
  const win32test::ImportPatch patch("kernel32.dll", "GlobalAddAtomA",
                                     reinterpret_cast<void*>(&ClosePlayerThenAddAtom));
  atomPatch = &patch;
  winmsg::RegisterWithPlayer(mainWindow.Window());
  atomPatch = nullptr;
  EXPECT_EQ(closingPlayer, nullptr) << "the registration made no atom";
  EXPECT_EQ(GlobalFindAtomA(main_form::kMainWindowCaption), 0);
}

}  // namespace
