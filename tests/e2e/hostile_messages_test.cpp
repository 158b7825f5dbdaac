// A player that misbehaves on the window-message channel, end to end: atoms
// that are not its own to give, notifications that come while the program
// shows its error report or waits in its registration send, and atom texts of
// every byte value in every position. Nothing is lost, nothing crashes, and
// the atom table loses exactly one reference per atom notification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_form_design.h"
#include "player/player_contract.h"
#include "player_double/win32/notification_sender.h"
#include "support/client_process.h"
#include "support/log_watch.h"
#include "support/message_box.h"
#include "support/player_window.h"
#include "support/posted_input.h"
#include "support/pump.h"
#include "winmsg/win32/atom_text.h"

namespace {

using e2e::ClientProcess;
using e2e::LogBecomes;
using playerdouble::PlayerAtom;
using playerdouble::PostNotification;
using playerdouble::SendNotification;
using namespace player;

TEST(HostileMessages, AtomsThatAreNotTheSendersOwnLoseOneReferenceEach) {
  ClientProcess client;
  // The test holds a reference of its own beside the one it hands over.
  PlayerAtom held("someone else's atom");
  const ATOM shared = GlobalAddAtomA("someone else's atom");
  ASSERT_EQ(shared, held.Number());
  PlayerAtom freed("freed before the notification");
  const ATOM freedNumber = freed.Number();
  GlobalDeleteAtom(freedNumber);

  struct Case {
    LPARAM argument;
    const char* line;
    bool heldAtomRemains;
  };
  const Case cases[] = {
      {held.Number(), "Timeline: someone else's atom", true},
      {held.Number(), "Timeline: someone else's atom", false},
      {held.Number(), "Timeline: ", false},
      {freedNumber, "Timeline: ", false},
      {0, "Timeline: ", false},
      // Integer atoms exist without being added and cannot be deleted.
      {1, "Timeline: #1", false},
      {0xBFFF, "Timeline: #49151", false},
      {static_cast<LPARAM>(0x7FFF0000 | 0xBFFF), "Timeline: #49151", false},
  };
  std::string log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(SendNotification(client.Window(), NOTIFY_TIMELINE, c.argument), 0);
    log += std::string(c.line) + "\r\n";
    EXPECT_EQ(client.LogText(), log);
    EXPECT_EQ(held.Exists(), c.heldAtomRemains);
  }
  EXPECT_EQ(winmsg::AtomText(freedNumber), "") << "a freed number came back to life";
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

TEST(HostileMessages, NotificationsWhileTheErrorReportIsOpenAreLoggedInOrder) {
  ClientProcess client;
  DWORD processId = 0;
  GetWindowThreadProcessId(client.Window(), &processId);
  // Enter before any connect: the report says "Not Connected." and waits.
  e2e::PostKeyPress(client.Control(main_form::kTCPCommand.id), VK_RETURN);
  HWND report = e2e::WaitForMessageBox(processId);
  ASSERT_NE(report, nullptr);

  std::string log;
  for (int title = 0; title < 20; ++title) {
    if (title % 2 == 0) {
      EXPECT_EQ(SendNotification(client.Window(), NOTIFY_DVD_TITLE, title), 0) << title;
    } else {
      EXPECT_TRUE(PostNotification(client.Window(), NOTIFY_DVD_TITLE, title)) << title;
    }
    log += "DVD Title: " + std::to_string(title) + "\r\n";
    // A sent one overtakes the posted ones: wait for each before the next.
    ASSERT_TRUE(LogBecomes(client, log)) << client.LogText();
  }
  PlayerAtom atom("while the report is open");
  EXPECT_EQ(SendNotification(client.Window(), NOTIFY_NEW_MEDIA_FILE, atom.Number()), 0);
  log += "New Media File: while the report is open\r\n";
  EXPECT_EQ(client.LogText(), log);
  EXPECT_FALSE(atom.Exists());
  EXPECT_EQ(e2e::MessageBoxText(report), "Not Connected.");
  EXPECT_TRUE(e2e::PressOk(report));
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

TEST(HostileMessages, NotificationsWhileTheRegistrationSendWaitsAreAllLogged) {
  e2e::PlayerWindow player(PLAYER_WINDOW_TITLE);
  ClientProcess client;
  std::string logDuringClick;
  std::string sentLines;
  std::string postedLines;
  player.onRegister = [&](const e2e::Registration&) {
    for (int chapter = 0; chapter < 50; ++chapter) {
      const std::string line = "DVD Chapter: " + std::to_string(chapter) + "\r\n";
      if (chapter % 3 == 0) {
        EXPECT_EQ(SendNotification(client.Window(), NOTIFY_DVD_CHAPTER, chapter), 0) << chapter;
        sentLines += line;
      } else {
        EXPECT_TRUE(PostNotification(client.Window(), NOTIFY_DVD_CHAPTER, chapter)) << chapter;
        postedLines += line;
      }
    }
    logDuringClick = client.LogText();
  };
  client.ClickAndWait(main_form::kInitButton.id);
  ASSERT_EQ(player.Registrations().size(), 1u);
  // Sent ones are handled inside the send; posted ones wait for the loop.
  EXPECT_EQ(logDuringClick, sentLines);
  EXPECT_TRUE(LogBecomes(client, sentLines + postedLines)) << client.LogText();
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

TEST(HostileMessages, AtomTextsOfEveryByteInEveryPositionAreLoggedUnchanged) {
  // Text k holds the bytes 1 to 255, rotated by k: each byte value stands at
  // each position once. No two differ only in letter case, no CR is followed
  // by LF, and none reads as an integer atom.
  ClientProcess client;
  std::string log;
  for (int rotation = 0; rotation < 255; ++rotation) {
    std::string text;
    for (int position = 0; position < 255; ++position)
      text += static_cast<char>(1 + (rotation + position) % 255);
    PlayerAtom atom(text);
    ASSERT_EQ(winmsg::AtomText(atom.Number()), text) << "rotation " << rotation;
    ASSERT_EQ(SendNotification(client.Window(), NOTIFY_OSD_SHOW, atom.Number()), 0)
        << "rotation " << rotation;
    log += "OSD: " + text + "\r\n";
    EXPECT_FALSE(atom.Exists()) << "rotation " << rotation;
  }
  EXPECT_TRUE(client.LogText() == log) << "the log differs from the texts sent";
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

}  // namespace
