#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <thread>

#include "player_double/tcp_peer.h"
#include "tcp_link_fixture.h"

namespace {

constexpr int kCycles = 20;
constexpr int kLinesPerCycle = 10;

std::string LineText(int cycle, int index) {
  // Lengths vary so that lines straddle the receives.
  return "c" + std::to_string(cycle) + " " + std::to_string(index) + " " +
         std::string((cycle * 7919 + index * 104729) % 5000, 'p');
}

class TcpLinkStressTest : public testpeer::TcpLinkFixture {};

// Even cycles: the player floods its lines and closes, so every line must
// arrive. Odd cycles: the user disconnects during the flood, so the lines
// that arrive must be the first ones, in order.
TEST_F(TcpLinkStressTest, EveryLineSentBeforeACloseIsLoggedOnceAndInOrder) {
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    link->Connect();
    playerdouble::PeerConnection peer = listener.Accept();
    const bool playerCloses = cycle % 2 == 0;
    std::thread player([&, cycle] {
      std::string flood;
      for (int i = 0; i < kLinesPerCycle; ++i) flood += LineText(cycle, i) + "\r\n";
      if (peer.Send(flood) && playerCloses) peer.Close();
    });
    if (!playerCloses) {
      const std::string first = LineText(cycle, 0);
      // Several lines may be appended at once: the first among them will do.
      ASSERT_TRUE(PumpUntil([&] { return std::ranges::find(log, first) != log.end(); }));
      link->Disconnect();
    }
    WaitForReaderEnd();
    player.join();
  }
  link->TCPShutdown();

  std::map<int, int> linesOfCycle;
  int lastCycle = -1;
  int connects = 0;
  for (const std::string& line : log) {
    if (line == "Connected") ++connects;
    if (line.empty() || line[0] != 'c') continue;
    const int cycle = std::stoi(line.substr(1));
    ASSERT_GE(cycle, lastCycle) << "lines of an earlier connection came late";
    lastCycle = cycle;
    int& count = linesOfCycle[cycle];
    ASSERT_EQ(line, LineText(cycle, count)) << "a line was lost, repeated or reordered";
    ++count;
  }
  EXPECT_EQ(connects, kCycles);
  for (int cycle = 0; cycle < kCycles; cycle += 2) {
    EXPECT_EQ(linesOfCycle[cycle], kLinesPerCycle) << "cycle " << cycle;
  }
}

}  // namespace
