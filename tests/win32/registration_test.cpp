// Registration with the player's window, inside one process: the test's
// windows play the player and the main window.
#include "winmsg/win32/atom_text.h"
#include "winmsg/win32/registration.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "import_patch.h"
#include "main_form_design.h"
#include "player/player_contract.h"
#include "support/player_window.h"
#include "win32kit/owners.h"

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

// The player's window on a thread that never handles its messages, as a hung
// player's, for as long as it lives.
class HungPlayer {
 public:
  HungPlayer() {
    thread_ = std::thread([this] {
      PlayerWindow player(player::PLAYER_WINDOW_TITLE);
      SetEvent(made_.Get());
      WaitForSingleObject(end_.Get(), INFINITE);
    });
    WaitForSingleObject(made_.Get(), INFINITE);
  }
  ~HungPlayer() {
    SetEvent(end_.Get());
    thread_.join();
  }

 private:
  win32kit::Handle made_{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  win32kit::Handle end_{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  std::thread thread_;
};

// Windows shows a window that has not answered for five seconds as "Not
// Responding" (its hung-window threshold) and may put a ghost window in its
// place: the registration gives up well before.
TEST(Registration, APlayerThatNeverAnswersHoldsTheCallerAtMostTheLimit) {
  HungPlayer player;
  // A caption of its own: the atom stays for the whole wait, in the
  // desktop's atom table, where the other cases look for the main window's.
  constexpr const char* kCaption = "Registration to a hung player";
  PlayerWindow mainWindow(kCaption);
  const auto start = std::chrono::steady_clock::now();
  winmsg::RegisterWithPlayer(mainWindow.Window());
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(winmsg::kRegistrationWaitMs - 100));
  EXPECT_LT(waited, std::chrono::milliseconds(4500));
  // The player never took the atom.
  GlobalDeleteAtom(GlobalFindAtomA(kCaption));
}

// Windows refuses a message to a window of a higher integrity level (an
// elevated player) with error 5, ERROR_ACCESS_DENIED (SendMessage's
// documentation, on UIPI); Wine has no integrity levels, so the refusal is
// made here in the program's import of the send.
LRESULT WINAPI RefuseAsUipiDoes(HWND, UINT, WPARAM, LPARAM, UINT, UINT, PDWORD_PTR) {
  SetLastError(ERROR_ACCESS_DENIED);
  return 0;
}

TEST(Registration, ARefusedRegistrationIsReportedWithTheSystemsReason) {
  PlayerWindow player(player::PLAYER_WINDOW_TITLE);
  PlayerWindow mainWindow(main_form::kMainWindowCaption);
  const win32test::ImportPatch patch("user32.dll", "SendMessageTimeoutA",
                                     reinterpret_cast<void*>(&RefuseAsUipiDoes));
  char reason[512] = "";
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 ERROR_ACCESS_DENIED, 0, reason, sizeof reason, nullptr);
  std::string expected = std::string("The player refused the registration: ") + reason;
  expected.erase(expected.find_last_not_of("\r\n ") + 1);
  try {
    winmsg::RegisterWithPlayer(mainWindow.Window());
    ADD_FAILURE() << "the refusal was not reported";
  } catch (const std::runtime_error& failure) {
    EXPECT_EQ(failure.what(), expected);
  }
  EXPECT_TRUE(player.Registrations().empty());
  EXPECT_EQ(GlobalFindAtomA(main_form::kMainWindowCaption), 0) << "the refused atom is ours";
}

}  // namespace
