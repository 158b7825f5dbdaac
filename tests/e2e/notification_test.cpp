// Notifications from the player, with the test as the player: each reaches
// the real program as a window message, and the log and the global atom table
// (shared, since the test and the program run on one Wine server) show what
// the program made of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "notification_sender.h"
#include "player/player_contract.h"
#include "support/client_process.h"
#include "support/log_watch.h"
#include "support/player_window.h"

namespace {

using e2e::ClientProcess;
using e2e::PlayerAtom;
using e2e::PostNotification;
using e2e::SendNotification;
using namespace player;

// A 32-bit player's wParam widens to 64 bits without its sign, its lParam
// with it; a 64-bit player may pass either.
WPARAM ZeroExtended(std::int32_t value) { return static_cast<std::uint32_t>(value); }
WPARAM SignExtended(std::int32_t value) { return static_cast<WPARAM>(static_cast<INT_PTR>(value)); }

struct AtomCode {
  NotifyCode code;
  std::string prefix;
};

const AtomCode kAtomCodes[] = {
    {NOTIFY_TIMELINE, "Timeline: "},
    {NOTIFY_OSD_SHOW, "OSD: "},
    {NOTIFY_DVD_AUDIO, "DVD Audio: "},
    {NOTIFY_DVD_SUBTITLE, "DVD Subtitle: "},
    {NOTIFY_NEW_MEDIA_FILE, "New Media File: "},
    {NOTIFY_PLAYLIST_TRACK, "Media File play list track number: "},
    {NOTIFY_VIDEO_RESOLUTION, "Video Resolution: "},
    {NOTIFY_VIDEO_FPS, "Video FPS: "},
    {NOTIFY_ASPECT_RATIO, "AR Changed to: "},
};

TEST(Notifications, EachAtomCodeLogsTheAtomsTextAndDeletesTheAtom) {
  ClientProcess client;
  std::string expected;
  for (const auto& [code, prefix] : kAtomCodes) {
    PlayerAtom atom("text for code " + std::to_string(code));
    EXPECT_EQ(SendNotification(client.Window(), code, atom.Number()), 0) << code;
    EXPECT_FALSE(atom.Exists()) << code;
    expected += prefix + atom.Text() + "\r\n";
  }
  EXPECT_EQ(client.LogText(), expected);
}

TEST(Notifications, AtomTextsReachTheLogUnchanged) {
  std::string longest;
  for (int i = 0; longest.size() < 251; ++i) longest += static_cast<char>('a' + i % 26);
  longest += "|end";
  std::string highBytes = "8-bit:";
  for (int byte = 0x80; byte <= 0xFF; ++byte) highBytes += static_cast<char>(byte);

  struct Case {
    std::string text;
    std::uint32_t highBits;  // bits 16-31 of lParam, which must not matter
  };
  const Case cases[] = {
      {longest, 0},
      {highBytes, 0},
      {"  spaces either side  ", 0},
      {"bits 16-31 set", 0x12340000},
      {"all of bits 16-31 set", 0xFFFF0000},
  };
  ClientProcess client;
  std::string expected;
  for (const auto& [text, highBits] : cases) {
    PlayerAtom atom(text);
    ASSERT_EQ(e2e::AtomText(atom.Number()), text) << "the atom table itself changed the text";
    const auto argument = static_cast<std::int32_t>(highBits | atom.Number());
    EXPECT_EQ(SendNotification(client.Window(), NOTIFY_OSD_SHOW, argument), 0) << text;
    EXPECT_FALSE(atom.Exists()) << text;
    expected += "OSD: " + text + "\r\n";
    EXPECT_EQ(client.LogText(), expected) << text;
  }
}

TEST(Notifications, AnAtomThatCannotBeReadGivesThePrefixAlone) {
  ClientProcess client;
  PlayerAtom atom("read once");
  EXPECT_EQ(SendNotification(client.Window(), NOTIFY_TIMELINE, atom.Number()), 0);
  EXPECT_EQ(SendNotification(client.Window(), NOTIFY_TIMELINE, atom.Number()), 0);
  EXPECT_EQ(SendNotification(client.Window(), NOTIFY_DVD_AUDIO, 0), 0);
  EXPECT_EQ(SendNotification(client.Window(), NOTIFY_DVD_SUBTITLE, 0xFFFF), 0);
  // Numbers below 0xC000 are integer atoms, which exist without being added:
  // GlobalGetAtomNameA spells them "#" and the number in decimal (Wine as
  // Windows) and deleting one does nothing, so the number shows as its text.
  EXPECT_EQ(SendNotification(client.Window(), NOTIFY_NEW_MEDIA_FILE, 1234), 0);
  EXPECT_EQ(client.LogText(),
            "Timeline: read once\r\n"
            "Timeline: \r\n"
            "DVD Audio: \r\n"
            "DVD Subtitle: \r\n"
            "New Media File: #1234\r\n");
}

TEST(Notifications, OtherCodesAddNoLineAndLeaveTheAtomTheyName) {
  const WPARAM codes[] = {
      999,
      1001,
      1250,
      2300,
      0,
      ZeroExtended(-1),
      SignExtended(-1),
      ZeroExtended(-NOTIFY_TIMELINE),
      SignExtended(INT32_MIN),
      0x00010000 | NOTIFY_PLAY_STATE,
      0xFFFF0000 | NOTIFY_PLAY_STATE,
      // The low 16 bits name atom codes; the decoder must not look at them alone.
      0x00010000 | NOTIFY_TIMELINE,
      ZeroExtended(INT32_MIN | NOTIFY_NEW_MEDIA_FILE),
      SignExtended(INT32_MIN | NOTIFY_NEW_MEDIA_FILE),
  };
  ClientProcess client;
  std::vector<PlayerAtom> atoms;
  for (const WPARAM code : codes) {
    const PlayerAtom& sent = atoms.emplace_back("sent with " + std::to_string(code));
    EXPECT_EQ(SendNotification(client.Window(), code, sent.Number()), 0) << code;
    const PlayerAtom& posted = atoms.emplace_back("posted with " + std::to_string(code));
    EXPECT_TRUE(PostNotification(client.Window(), code, posted.Number())) << code;
  }
  // Posted notifications are handled in order: once this one shows, the
  // others have been handled too.
  EXPECT_TRUE(PostNotification(client.Window(), NOTIFY_OSD_REMOVED, 0));
  EXPECT_TRUE(e2e::LogBecomes(client, "OSD Removed\r\n")) << client.LogText();
  for (const auto& atom : atoms) EXPECT_TRUE(atom.Exists()) << atom.Text();
}

TEST(Notifications, ValueCodesShowTheirArgument) {
  struct Case {
    WPARAM code;
    LPARAM argument;
    const char* line;
  };
  const Case cases[] = {
      {NOTIFY_PLAY_STATE, STATE_PLAYING, "Play state changed: Playing"},
      {NOTIFY_PLAY_STATE, 4, "Play state changed: "},
      {NOTIFY_MODE, MODE_DVD, "Mode change: Entering DVD mode"},
      {NOTIFY_MODE, 2, "Mode change: Entering  mode"},
      {NOTIFY_DVD_TITLE, INT32_MIN, "DVD Title: -2147483648"},
      // The same 32 bits from a sender that widened them without the sign.
      {NOTIFY_DVD_UNIQUE_STRING, 0x80000000, "DVD Unique String: -2147483648"},
      {NOTIFY_DVD_CHAPTER, 12, "DVD Chapter: 12"},
      {NOTIFY_OSD_REMOVED, 7, "OSD Removed"},
  };
  ClientProcess client;
  std::string expected;
  for (const auto& [code, argument, line] : cases) {
    EXPECT_EQ(SendNotification(client.Window(), code, argument), 0) << line;
    expected += line + std::string("\r\n");
  }
  EXPECT_EQ(client.LogText(), expected);
}

TEST(Notifications, CodesWithoutATextArgumentLeaveTheAtomTheirArgumentNames) {
  ClientProcess client;
  PlayerAtom atom("not a text argument");
  EXPECT_EQ(SendNotification(client.Window(), NOTIFY_OSD_REMOVED, atom.Number()), 0);
  EXPECT_EQ(SendNotification(client.Window(), NOTIFY_DVD_CHAPTER, atom.Number()), 0);
  EXPECT_TRUE(atom.Exists());
  EXPECT_EQ(client.LogText(),
            "OSD Removed\r\nDVD Chapter: " + std::to_string(atom.Number()) + "\r\n");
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
