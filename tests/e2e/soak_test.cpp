// A bounded soak of the real program (scripts/soak.sh): connection after
// connection of split, flooded and hostile player lines ended in each way the
// player can end them, while notifications stream in and registrations come
// and go. Prints what was sent, logged and lost, and the program's resources
// at the start and the end. QX_SOAK_SECONDS sets the length (default 180).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "main_form_design.h"
#include "player/player_contract.h"
#include "player_double/win32/notification_sender.h"
#include "support/client_process.h"
#include "support/log_watch.h"
#include "support/player_listener.h"
#include "support/player_window.h"
#include "support/process_resources.h"
#include "support/pump.h"

namespace {

using Clock = std::chrono::steady_clock;

// A round draws one of these by its number, 0 to 3, so a new way to end needs the draw's upper
// bound raised with it.
enum class RoundEnd { HalfClose, MidLine, OverLong, UserDisconnects };

// What was sent in one connection, kept until the log is checked against it after the program has
// ended.
struct Round {
  int lines;  // sent, whole
  RoundEnd end;
};

std::string Line(std::size_t round, int line) {
  return "r" + std::to_string(round) + " l" + std::to_string(line);
}

// Text that is no number gives 0, and then the soak makes no connection at all.
int SoakSeconds() {
  const char* seconds = std::getenv("QX_SOAK_SECONDS");
  return seconds != nullptr ? std::atoi(seconds) : 180;
}

// Waits for the client's end of the connection, however it comes.
void AwaitClientsEnd(e2e::PlayerListener& player) { player.ReceiveToEnd(); }

// The DISABLED_ prefix keeps this out of ordinary runs; GoogleTest runs it only when told to
// include disabled tests. It has two phases: rounds against the live program until the deadline,
// then a walk through the finished log that compares it with the recorded rounds.
TEST(Soak, DISABLED_NothingIsLostAndNothingGrows) {
  const auto deadline = Clock::now() + std::chrono::seconds(SoakSeconds());
  // The fixed seed repeats the same sequence of rounds in each run; only how many of them fit into
  // the time differs.
  std::mt19937 random(4769);
  e2e::PlayerListener player;
  std::optional<e2e::PlayerWindow> playerWindow(std::in_place, player::PLAYER_WINDOW_TITLE);
  e2e::ClientProcess client;
  const e2e::ProcessResources atStart = e2e::ResourcesOf(client);

  // Shared with the storm thread, hence atomic: the test sets the flag, the thread counts.
  std::atomic<bool> stop{false};
  std::atomic<int> notificationsPosted{0};
  std::thread storm([&, window = client.Window()] {
    for (int i = 0; !stop; ++i) {
      if (i % 2 == 0) {
        // The count so far is the title sent, and it grows only after a successful post. The
        // titles are thus 0, 1, 2 and so on without a gap, which the walk through the log relies
        // on.
        if (!playerdouble::PostNotification(window, player::NOTIFY_DVD_TITLE, notificationsPosted))
          break;
        ++notificationsPosted;
      } else if (!playerdouble::PostNotification(window, 2300, i)) {
        // A failed post ends the storm.
        break;
      }
      Sleep(10);
    }
  });

  std::vector<Round> rounds;
  int atomsSent = 0;
  int atomsLeft = 0;
  while (Clock::now() < deadline) {
    const std::size_t index = rounds.size();
    // Braces evaluate their parts from left to right, so the line count is always drawn before the
    // end and the seed keeps its meaning. Both bounds are inclusive.
    Round round{std::uniform_int_distribution(0, 120)(random),
                static_cast<RoundEnd>(std::uniform_int_distribution(0, 3)(random))};
    client.ClickAndWait(main_form::kTCPConnectButton.id);
    ASSERT_TRUE(player.Accept()) << "round " << index;
    std::string lines;
    for (int line = 0; line < round.lines; ++line) lines += Line(index, line) + "\r\n";
    // Pieces cut lines anywhere, even between \r and \n: with 3 bytes "r12 l5\r\n" goes as "r12",
    // " l5" and "\r\n". Small pieces pause for less, since there are many more of them.
    const std::size_t piece = std::uniform_int_distribution<std::size_t>(1, 4096)(random);
    player.SendInPieces(lines, piece, piece < 64 ? 1 : 5);
    switch (round.end) {
      case RoundEnd::HalfClose:
        player.HalfClose();
        break;
      case RoundEnd::MidLine:
        player.Send("unfinished");
        player.HalfClose();
        break;
      case RoundEnd::OverLong:
        // No line end follows and the player keeps its side open, so here it is the program that
        // has to end the connection.
        player.Send(std::string(40000, 'x'));
        break;
      case RoundEnd::UserDisconnects:
        // The random wait lets the disconnect fall before, during or after the reading of the
        // lines.
        e2e::PumpFor(static_cast<DWORD>(std::uniform_int_distribution(0, 300)(random)));
        client.ClickAndWait(main_form::kTCPDisconnectButton.id);
        break;
    }
    AwaitClientsEnd(player);
    // A registration and an atom notification now and then.
    if (index % 5 == 0) client.ClickAndWait(main_form::kInitButton.id);
    // The index makes each text unique, so an atom left by an earlier round cannot be mistaken for
    // this one.
    playerdouble::PlayerAtom atom("soak atom " + std::to_string(index));
    ++atomsSent;
    if (!playerdouble::SendNotification(client.Window(), player::NOTIFY_TIMELINE, atom.Number()) ||
        atom.Exists())
      ++atomsLeft;
    rounds.push_back(round);
  }
  stop = true;
  // After the join the posted count is final and nothing from the storm can follow the last
  // notification below.
  storm.join();
  // Taken while the program still runs, before the close.
  const e2e::ProcessResources atEnd = e2e::ResourcesOf(client);
  const std::size_t registrations = playerWindow->Registrations().size();
  // The close finds the player's window by its title: only one may exist.
  playerWindow.reset();
  // Posted last, so everything posted before it is in the log that the close leaves.
  ASSERT_TRUE(playerdouble::PostNotification(client.Window(), player::NOTIFY_OSD_REMOVED, 0));
  const std::optional<std::string> log = e2e::CloseAndReadLog(client);
  const DWORD exitCode = client.CloseAndWait(15000);
  ASSERT_TRUE(log) << "the program ended before its log could be read";

  // Walk the log: each round's lines after its "Connected", in order.
  int roundsSeen = -1;
  int nextLine = 0;
  int nextTitle = 0;
  long linesDue = 0;
  long linesLogged = 0;
  long linesLost = 0;
  long cutByUser = 0;
  long unexpected = 0;
  // Settles the round that the walk is leaving. If the user disconnected after 50 of 80 lines were
  // logged, the other 30 count as cut off; with any other end they count as lost. Before the first
  // "Connected" there is nothing to settle.
  const auto closeRound = [&] {
    if (roundsSeen < 0) return;
    const Round& round = rounds.at(static_cast<std::size_t>(roundsSeen));
    if (round.end == RoundEnd::UserDisconnects) {
      cutByUser += round.lines - nextLine;
    } else {
      linesDue += round.lines;
      linesLogged += nextLine;
      linesLost += round.lines - nextLine;
    }
  };
  std::size_t start = 0;
  while (start < log->size()) {
    const std::size_t end = log->find("\r\n", start);
    // Without a final line end, `end` is npos and substr stops at the end of the log.
    const std::string line = log->substr(start, end - start);
    start = end == std::string::npos ? log->size() : end + 2;
    if (line == "Connected") {
      closeRound();
      ++roundsSeen;
      nextLine = 0;
    } else if (roundsSeen >= 0 && line == Line(static_cast<std::size_t>(roundsSeen), nextLine)) {
      ++nextLine;
    } else if (line == "DVD Title: " + std::to_string(nextTitle)) {
      ++nextTitle;
    } else if (line != "Disconnected" && line != "Read Error" && line != "OSD Removed" &&
               line.rfind("Timeline: soak atom ", 0) != 0) {
      ++unexpected;
      // The count goes on, but only the first five are reported one by one.
      if (unexpected <= 5) ADD_FAILURE() << "unexpected line \"" << line << "\"";
    }
  }
  // No "Connected" follows the last round, so it is settled here.
  closeRound();
  const long notificationsLost = notificationsPosted - nextTitle;

  std::printf("Soak of %d s: %zu connections, %zu registrations\n", SoakSeconds(), rounds.size(),
              registrations);
  std::printf(
      "  lines: %ld sent before a player's end, %ld logged of them, %ld lost; %ld more "
      "cut off by the user's disconnect (allowed)\n",
      linesDue, linesLogged, linesLost, cutByUser);
  std::printf("  notifications: %d posted, %d logged, %ld lost; atoms: %d sent, %d not consumed\n",
              notificationsPosted.load(), nextTitle, notificationsLost, atomsSent, atomsLeft);
  std::printf("  unexpected lines: %ld; exit code %lu\n", unexpected,
              static_cast<unsigned long>(exitCode));
  std::printf("  resources at start: %s\n  resources at end:   %s\n",
              e2e::Describe(atStart).c_str(), e2e::Describe(atEnd).c_str());
  std::printf("  lost: %ld\n", linesLost + notificationsLost + atomsLeft);

  // The counter starts at -1, so one more than its value is the number of connections logged.
  EXPECT_EQ(roundsSeen + 1, static_cast<int>(rounds.size()));
  EXPECT_EQ(linesLost, 0);
  EXPECT_EQ(notificationsLost, 0);
  EXPECT_EQ(atomsLeft, 0);
  EXPECT_EQ(unexpected, 0);
  EXPECT_EQ(exitCode, 0u);
  EXPECT_LE(atEnd.threads, atStart.threads + 1);  // a reader may run at the end
  EXPECT_EQ(atEnd.windows, atStart.windows);
}

}  // namespace
