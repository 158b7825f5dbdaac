// Many connections in a row against a player that floods the link: no line
// is lost from a connection the player closed, none is logged twice or out of
// order, none leaks into the next connection, and nothing hangs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "main_form_design.h"
#include "support/client_process.h"
#include "support/log_watch.h"
#include "support/player_listener.h"
#include "support/pump.h"

namespace {

// How each connection ends.
enum class End {
  PlayerCloses,     // every line sent must reach the log
  UserDisconnects,  // mid-flood: the lines logged are a prefix of those sent
  NextConnect,      // mid-flood, replaced by the next cycle's connect
};

constexpr int kCycles = 150;
constexpr int kLinesBeforePlayerClose = 5;
// Far more than the reader takes before the link ends: a flood.
constexpr int kFloodLines = 200;

End EndOfCycle(int cycle) { return static_cast<End>(cycle % 3); }

std::string Tag(int cycle, int line) {
  return "c" + std::to_string(cycle) + " l" + std::to_string(line);
}

std::string Lines(int cycle, int count) {
  std::string lines;
  for (int line = 0; line < count; ++line) lines += Tag(cycle, line) + "\r\n";
  return lines;
}

// What the log holds between one "Connected" and the next.
struct Segment {
  int linesLogged = 0;
  std::vector<std::string> linkLines;  // "Disconnected" and "Read Error", in order
};

// Splits the log at each "Connected" and checks that every player line sits
// in its own cycle's segment, in order, each once. Failures are recorded.
std::vector<Segment> SegmentsOf(const std::string& log) {
  std::vector<Segment> segments;
  std::size_t start = 0;
  while (start < log.size()) {
    const std::size_t end = log.find("\r\n", start);
    const std::string line = log.substr(start, end - start);
    start = end == std::string::npos ? log.size() : end + 2;
    if (line == "Connected") {
      segments.emplace_back();
      continue;
    }
    if (segments.empty()) {
      ADD_FAILURE() << "before any connect: " << line;
      continue;
    }
    Segment& segment = segments.back();
    const int cycle = static_cast<int>(segments.size()) - 1;
    if (line == "Disconnected" || line == "Read Error") {
      segment.linkLines.push_back(line);
    } else if (line == Tag(cycle, segment.linesLogged)) {
      ++segment.linesLogged;
    } else {
      ADD_FAILURE() << "cycle " << cycle << " expected " << Tag(cycle, segment.linesLogged)
                    << ", logged " << line;
    }
  }
  return segments;
}

TEST(TcpLinkStress, FloodedConnectionsKeepEveryLineOnceAndInOrder) {
  e2e::PlayerListener player;
  e2e::ClientProcess client;
  const auto started = std::chrono::steady_clock::now();
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    const std::size_t cycleStart = client.LogText().size();
    client.ClickAndWait(main_form::kTCPConnectButton.id);
    ASSERT_TRUE(player.Accept()) << "cycle " << cycle;
    const auto logged = [&](const std::string& text) {
      return e2e::PumpUntil(
          [&] { return client.LogText().find(text, cycleStart) != std::string::npos; });
    };
    if (EndOfCycle(cycle) == End::PlayerCloses) {
      player.Send(Lines(cycle, kLinesBeforePlayerClose));
      player.Close();
      ASSERT_TRUE(logged(Tag(cycle, kLinesBeforePlayerClose - 1) +
                         "\r\nDisconnected\r\nRead Error\r\nDisconnected\r\n"))
          << "cycle " << cycle << " logged:\n"
          << client.LogText().substr(cycleStart);
      continue;
    }
    player.Send(Lines(cycle, kFloodLines));
    ASSERT_TRUE(logged(Tag(cycle, 0) + "\r\n")) << "cycle " << cycle;
    if (EndOfCycle(cycle) == End::UserDisconnects)
      client.ClickAndWait(main_form::kTCPDisconnectButton.id);
  }
  client.ClickAndWait(main_form::kTCPDisconnectButton.id);
  const auto elapsed = std::chrono::steady_clock::now() - started;

  // The reader of the last cycle may still post its lines.
  std::string log = client.LogText();
  while (!e2e::LogStays(client, log)) log = client.LogText();
  const std::vector<Segment> segments = SegmentsOf(log);
  ASSERT_EQ(segments.size(), static_cast<std::size_t>(kCycles));

  const std::vector<std::string> readerGaveUp = {"Disconnected", "Read Error", "Disconnected"};
  int readerWasWaiting = 0;
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    const Segment& segment = segments[static_cast<std::size_t>(cycle)];
    if (EndOfCycle(cycle) == End::PlayerCloses) {
      EXPECT_EQ(segment.linesLogged, kLinesBeforePlayerClose);
      EXPECT_EQ(segment.linkLines, readerGaveUp);
      continue;
    }
    EXPECT_GE(segment.linesLogged, 1);
    // The user's disconnect finds the reader waiting in a read or pausing.
    if (segment.linkLines == readerGaveUp) {
      ++readerWasWaiting;
    } else {
      EXPECT_EQ(segment.linkLines, std::vector<std::string>{"Disconnected"});
    }
  }
  std::printf("%d cycles in %lld ms; the disconnect found the reader waiting in %d of %d\n",
              kCycles,
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()),
              readerWasWaiting, kCycles - (kCycles + 2) / 3);
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

}  // namespace
