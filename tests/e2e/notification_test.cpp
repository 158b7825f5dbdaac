// Notifications from the player, with the test as the player: each reaches
// the real program as a window message, and the log and the global atom table
// (shared, since the test and the program run on one Wine server) show what
// the program made of it. The lines of every code are the decoder's unit
// tests; here one notification of each kind shows the way there and back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "player/player_contract.h"
#include "player_double/win32/notification_sender.h"
#include "support/client_process.h"
#include "support/log_watch.h"

namespace {

using e2e::ClientProcess;
using playerdouble::PlayerAtom;
using playerdouble::PostNotification;
using playerdouble::SendNotification;
using namespace player;

TEST(Notifications, OneOfEachKindIsLoggedAndOnlyTheTextAtomIsConsumed) {
  ClientProcess client;
  PlayerAtom text("00:01:02");
  PlayerAtom notText("not a text argument");
  struct Case {
    WPARAM code;
    LPARAM argument;
  };
  const Case cases[] = {
      {NOTIFY_PLAY_STATE, STATE_PLAYING},
      {NOTIFY_MODE, MODE_DVD},
      // A 32-bit player's lParam reaches a 64-bit window sign-extended.
      {NOTIFY_DVD_TITLE, static_cast<LPARAM>(INT32_MIN)},
      {NOTIFY_TIMELINE, text.Number()},
      {NOTIFY_OSD_REMOVED, notText.Number()},
  };
  for (const auto& [code, argument] : cases) {
    EXPECT_EQ(SendNotification(client.Window(), code, argument), 0) << code;
  }
  EXPECT_EQ(client.LogText(),
            "Play state changed: Playing\r\n"
            "Mode change: Entering DVD mode\r\n"
            "DVD Title: -2147483648\r\n"
            "Timeline: 00:01:02\r\n"
            "OSD Removed\r\n");
  EXPECT_FALSE(text.Exists()) << "the client deletes the atom it read";
  EXPECT_TRUE(notText.Exists()) << "an argument that is no text atom is left alone";
}

TEST(Notifications, TheCodeIsTheLow32BitsOfWParamAndOtherCodesKeepTheirAtom) {
  ClientProcess client;
  // What a 64-bit sender may leave above the 32-bit code does not hide it.
  const WPARAM wide = (WPARAM{0xFFFFFFFF} << 32) | static_cast<std::uint32_t>(NOTIFY_DVD_CHAPTER);
  EXPECT_EQ(SendNotification(client.Window(), wide, 12), 0);
  // Bits 16-31 are part of the code: this is none of the player's.
  PlayerAtom sent("sent with an unknown code");
  PlayerAtom posted("posted with an unknown code");
  const WPARAM unknown = 0x00010000 | NOTIFY_TIMELINE;
  EXPECT_EQ(SendNotification(client.Window(), unknown, sent.Number()), 0);
  EXPECT_TRUE(PostNotification(client.Window(), unknown, posted.Number()));
  // Posted notifications are handled in order: once this one shows, the
  // unknown one has been handled too.
  EXPECT_TRUE(PostNotification(client.Window(), NOTIFY_OSD_REMOVED, 0));
  EXPECT_TRUE(e2e::LogBecomes(client, "DVD Chapter: 12\r\nOSD Removed\r\n")) << client.LogText();
  EXPECT_TRUE(sent.Exists());
  EXPECT_TRUE(posted.Exists());
}

TEST(Notifications, PostedNotificationsAreLoggedInTheOrderPosted) {
  ClientProcess client;
  std::vector<PlayerAtom> atoms;
  std::string expected;
  for (int chapter = 1; chapter <= 100; ++chapter) {
    ASSERT_TRUE(PostNotification(client.Window(), NOTIFY_DVD_CHAPTER, chapter));
    expected += "DVD Chapter: " + std::to_string(chapter) + "\r\n";
    if (chapter % 10 != 0) continue;
    const PlayerAtom& atom = atoms.emplace_back("after chapter " + std::to_string(chapter));
    ASSERT_TRUE(PostNotification(client.Window(), NOTIFY_VIDEO_FPS, atom.Number()));
    expected += "Video FPS: " + atom.Text() + "\r\n";
  }
  EXPECT_TRUE(e2e::LogBecomes(client, expected)) << client.LogText();
  for (const auto& atom : atoms) EXPECT_FALSE(atom.Exists()) << atom.Text();
}

}  // namespace
