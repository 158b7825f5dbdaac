// What the program holds of the system stays flat over many connections,
// notifications and registrations, and the global atom table holds exactly
// what the channel's rules leave in it. Wine 8 does not answer GetGuiResources,
// nor GetProcessHandleCount (it gives 0), so there the USER objects are
// counted as the program's windows and GDI objects and handles go unmeasured;
// threads are the system's own count.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "main_form_design.h"
#include "player/player_contract.h"
#include "player_double/win32/notification_sender.h"
#include "support/atom_table.h"
#include "support/client_process.h"
#include "support/log_watch.h"
#include "support/player_listener.h"
#include "support/player_window.h"
#include "support/process_resources.h"
#include "support/pump.h"
#include "win32kit/bounded_send.h"
#include "winmsg/win32/atom_text.h"

namespace {

using e2e::ClientProcess;
using e2e::ProcessResources;
using e2e::StringAtoms;
using Clock = std::chrono::steady_clock;

// Far less than one per cycle: a leak per connection or per notification
// shows as hundreds.
constexpr DWORD kSlack = 8;

void ExpectFlat(const ProcessResources& before, const ProcessResources& after) {
  std::printf("before: %s\nafter:  %s\n", e2e::Describe(before).c_str(),
              e2e::Describe(after).c_str());
  EXPECT_LE(after.threads, before.threads);
  EXPECT_EQ(after.windows, before.windows);
  const auto expectFlat = [](const std::optional<DWORD>& was, const std::optional<DWORD>& is,
                             const char* what) {
    if (was && is) {
      EXPECT_LE(*is, *was + kSlack) << what;
    }
  };
  expectFlat(before.handles, after.handles, "handles");
  expectFlat(before.gdiObjects, after.gdiObjects, "GDI objects");
  expectFlat(before.userObjects, after.userObjects, "USER objects");
}

// The log has settled when the reader of the last connection has ended.
std::string SettledLog(const ClientProcess& client) {
  std::string log = client.LogText();
  while (!e2e::LogStays(client, log)) log = client.LogText();
  return log;
}

std::size_t Count(const std::string& log, const std::string& line) {
  std::size_t count = 0;
  for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
    ++count;
  return count;
}

TEST(Leaks, ThreeHundredConnectionsLeaveHandlesAndThreadsFlat) {
  constexpr int kCycles = 300;
  e2e::PlayerListener player;
  ClientProcess client;
  // The first connection starts the socket layer for good.
  const auto cycle = [&](int index) {
    client.ClickAndWait(main_form::kTCPConnectButton.id);
    ASSERT_TRUE(player.Accept()) << "cycle " << index;
    ASSERT_TRUE(player.Send("cycle " + std::to_string(index) + "\r\n"));
    // Half end from the player's side, half from the user's.
    if (index % 2 == 0) {
      // The client's end shows that its reader took the line and the close.
      player.HalfClose();
      ASSERT_TRUE(player.ReceiveToEnd()) << "cycle " << index;
    } else {
      client.ClickAndWait(main_form::kTCPDisconnectButton.id);
    }
  };
  for (int i = 0; i < 10; ++i) cycle(i);
  SettledLog(client);
  const ProcessResources before = e2e::ResourcesOf(client);
  const auto started = Clock::now();
  for (int i = 10; i < kCycles; ++i) {
    cycle(i);
    if (HasFatalFailure()) return;
  }
  const std::string log = SettledLog(client);
  const auto elapsed = Clock::now() - started;
  ExpectFlat(before, e2e::ResourcesOf(client));
  EXPECT_EQ(Count(log, "Connected\r\n"), static_cast<std::size_t>(kCycles));
  // Each connection that the player ended, whole and in order (the user's
  // disconnect may come before the reader took the line).
  std::size_t at = 0;
  for (int i = 0; i < kCycles; i += 2) {
    at = log.find("Connected\r\ncycle " + std::to_string(i) +
                      "\r\nDisconnected\r\nRead Error\r\nDisconnected\r\n",
                  at);
    ASSERT_NE(at, std::string::npos) << "cycle " << i;
  }
  std::printf("%d connections in %lld ms\n", kCycles - 10,
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

TEST(Leaks, TenThousandNotificationsAndRegistrationsLeaveTheAtomTableAsTheRulesSay) {
  // Most codes are outside the table, so the log stays small enough to grow
  // fast; every 20th is an atom code that consumes its own atom.
  constexpr int kNotifications = 10000;
  constexpr int kRegistrations = 100;
  // The player keeps the registration atoms, to count the references added.
  e2e::PlayerWindow player(player::PLAYER_WINDOW_TITLE, false);
  ClientProcess client;
  ASSERT_EQ(playerdouble::SendNotification(client.Window(), player::NOTIFY_OSD_REMOVED, 0), 0);
  const ProcessResources before = e2e::ResourcesOf(client);
  const std::map<ATOM, std::string> atomsBefore = StringAtoms();
  const auto started = Clock::now();

  std::size_t lines = 1;
  for (int i = 0; i < kNotifications; ++i) {
    if (i % 20 == 0) {
      playerdouble::PlayerAtom atom("n" + std::to_string(i));
      ASSERT_EQ(playerdouble::SendNotification(client.Window(), player::NOTIFY_NEW_MEDIA_FILE,
                                               atom.Number()),
                0)
          << i;
      ASSERT_FALSE(atom.Exists()) << i;
      ++lines;
    } else if (i % 2 == 0) {
      ASSERT_EQ(playerdouble::SendNotification(client.Window(), 2300 + i % 7, i), 0) << i;
    } else {
      ASSERT_TRUE(playerdouble::PostNotification(client.Window(), 2300, i)) << i;
    }
    if (i % 100 == 0) {
      client.ClickAndWait(main_form::kInitButton.id);
    }
  }
  // On a busy machine a registration may outlast the program's wait; the
  // player still takes it, a little later.
  e2e::PumpUntil([&] { return player.Registrations().size() >= kRegistrations; });
  ASSERT_EQ(player.Registrations().size(), static_cast<std::size_t>(kRegistrations));
  ASSERT_TRUE(playerdouble::PostNotification(client.Window(), player::NOTIFY_OSD_REMOVED, 0));
  ++lines;
  ASSERT_TRUE(e2e::PumpUntil([&] {
    const std::string log = client.LogText();
    return Count(log, "\r\n") == lines && log.ends_with("OSD Removed\r\n");
  })) << Count(client.LogText(), "\r\n")
      << " lines of " << lines;
  const auto elapsed = Clock::now() - started;
  ExpectFlat(before, e2e::ResourcesOf(client));

  // One reference per registration: all of them, and nothing more, are the
  // player's to delete.
  const ATOM caption = static_cast<ATOM>(player.Registrations().front().wParam);
  EXPECT_EQ(winmsg::AtomText(caption), main_form::kMainWindowCaption);
  for (int i = 0; i < kRegistrations - 1; ++i) GlobalDeleteAtom(caption);
  EXPECT_EQ(winmsg::AtomText(caption), main_form::kMainWindowCaption)
      << "fewer references than sent";
  GlobalDeleteAtom(caption);
  EXPECT_EQ(winmsg::AtomText(caption), "") << "more references than registrations";
  EXPECT_TRUE(StringAtoms() == atomsBefore) << "the atom table changed";
  std::printf("%d notifications and %d registrations in %lld ms\n", kNotifications, kRegistrations,
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

}  // namespace

// Notifications that the player posts as the window closes, or as the
// session ends, are never handled: the program takes them off its queue and
// deletes their atoms, which would otherwise stay in the session's atom table
// until the user logs off.
class QueuedAtTheEnd : public testing::Test {
 protected:
  // Twenty notifications with atoms, posted at once; the texts of those that
  // were queued.
  std::vector<std::string> PostNotifications() {
    std::vector<std::string> posted;
    for (int i = 0; i < 20; ++i) {
      const std::string text = "queued at the end " + std::to_string(i);
      const ATOM atom = GlobalAddAtomA(text.c_str());
      if (playerdouble::PostNotification(client.Window(), player::NOTIFY_TIMELINE, atom)) {
        posted.push_back(text);
      } else {
        // Never queued: the atom is still the sender's.
        GlobalDeleteAtom(atom);
      }
    }
    return posted;
  }

  // After the program's end: none of the atoms is left (those that are, the
  // test deletes).
  static void ExpectNoneLeft(const std::vector<std::string>& posted) {
    std::vector<std::string> left;
    for (const std::string& text : posted) {
      if (const ATOM atom = GlobalFindAtomA(text.c_str())) {
        left.push_back(text);
        GlobalDeleteAtom(atom);
      }
    }
    EXPECT_TRUE(left.empty()) << left.size() << " of " << posted.size()
                              << " atoms left, the first: " << (left.empty() ? "" : left.front());
  }

  ClientProcess client;
};

TEST_F(QueuedAtTheEnd, TheWindowsCloseLeavesNoAtom) {
  client.ExpectEnd();
  PostMessageA(client.Window(), WM_CLOSE, 0, 0);
  const std::vector<std::string> posted = PostNotifications();
  ASSERT_TRUE(e2e::PumpUntil([&] { return !client.Running(); }));
  ExpectNoneLeft(posted);
}

// Windows may end the process at any moment after WM_ENDSESSION has been
// answered (its documentation): the test ends it then. The session ends while
// the program waits in its registration, where it handles only what is sent
// to it, so the notifications are still queued.
TEST_F(QueuedAtTheEnd, TheSessionsEndLeavesNoAtom) {
  e2e::PlayerWindow player(player::PLAYER_WINDOW_TITLE);
  std::vector<std::string> posted;
  player.onRegister = [&](const playerdouble::Registration&) {
    posted = PostNotifications();
    EXPECT_TRUE(win32kit::SendBounded(client.Window(), WM_ENDSESSION, TRUE, 0));
    client.ExpectEnd();
    client.Kill(0);
  };
  client.ClickAndWait(main_form::kInitButton.id);
  ASSERT_TRUE(e2e::PumpUntil([&] { return !client.Running(); }));
  ASSERT_FALSE(posted.empty()) << "no registration";
  ExpectNoneLeft(posted);
}
