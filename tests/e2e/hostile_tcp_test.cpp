// A player that misbehaves on the TCP link, end to end: whatever bytes it
// sends, however it splits them, and however it ends the connection, the log
// shows every whole line sent before the fault once and in order, then the
// link's own lines for that end; a player that stops reading holds the window
// only until the send limit; and closing the window under a flood of lines
// and notifications ends the program soon, with no line after the link's end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "main_form_design.h"
#include "player/player_contract.h"
#include "player_double/win32/notification_sender.h"
#include "support/client_process.h"
#include "support/log_watch.h"
#include "support/message_box.h"
#include "support/player_listener.h"
#include "support/posted_input.h"
#include "support/pump.h"
#include "support/tcp_link_log.h"
#include "win32kit/window_text.h"

namespace {

using e2e::ClientProcess;
using e2e::LogBecomes;
using e2e::LogStays;
using e2e::PlayerListener;
using Clock = std::chrono::steady_clock;

using e2e::Connect;
using e2e::kConnected;
using e2e::kPlayerClosed;
using e2e::kReaderGivesUp;

// The log cannot hold a NUL: it shows as '?' and the rest of the line stays.
std::string Shown(std::string line) {
  for (char& c : line) {
    if (c == '\0') c = '?';
  }
  return line;
}

std::string Numbered(const std::string& tag, int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += tag + " " + std::to_string(i) + "\r\n";
  return lines;
}

// Words, since the log wraps long lines and under Wine one long word takes
// about a minute to wrap.
std::string LineOf(std::size_t length) {
  std::string line;
  for (int word = 0; line.size() < length; ++word) line += std::to_string(word) + ' ';
  line.resize(length);
  return line;
}

std::string Milliseconds(Clock::duration elapsed) {
  return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()) +
         " ms";
}

TEST(HostileTcp, EveryByteValueStaysInItsLineWhereverTheWritesSplitIt) {
  std::string everyByte;
  for (int byte = 0; byte <= 0xFF; ++byte) everyByte += static_cast<char>(byte);
  // 0D is followed by 0E and 0A follows 09: a line of every byte holds no CR LF.
  const std::string stream = "alpha\r\n" + everyByte + "\r\n\r\nlone\rcr\r\nlone\nlf\r\n" +
                             std::string(1, '\0') + "\r\nomega\r\n";
  const std::string shown =
      "alpha\r\n" + Shown(everyByte) + "\r\nlone\rcr\r\nlone\nlf\r\n?\r\nomega\r\n";
  // Representative splits; the framing fuzzer covers every position.
  const std::size_t everyByteAt = stream.find(everyByte);
  const std::vector<std::size_t> splits = {
      1,
      5,                                   // before CR LF
      6,                                   // between CR and LF
      7,                                   // right after CR LF
      everyByteAt + 0x0E,                  // between a lone CR and the byte after it
      everyByteAt + everyByte.size() + 1,  // between the line's CR and LF
      stream.find("lone\r") + 5,           // after a lone CR
      stream.find("lone\n") + 5,           // after a lone LF
      stream.size() - 1,                   // before the last LF
  };

  PlayerListener player;
  ClientProcess client;
  Connect(client);
  ASSERT_TRUE(player.Accept());
  std::string log = kConnected;
  for (const std::size_t split : splits) {
    SCOPED_TRACE("split at " + std::to_string(split));
    ASSERT_TRUE(player.Send(stream.substr(0, split)));
    e2e::PumpFor(30);
    ASSERT_TRUE(player.Send(stream.substr(split)));
    log += shown;
    ASSERT_TRUE(LogBecomes(client, log)) << client.LogText();
  }
  SCOPED_TRACE("one byte per write");
  ASSERT_TRUE(player.SendInPieces(stream, 1, 2));
  log += shown;
  EXPECT_TRUE(LogBecomes(client, log)) << client.LogText();
  EXPECT_TRUE(LogStays(client, log));
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

TEST(HostileTcp, EachWayOfEndingTheLinkKeepsEveryWholeLineSentBeforeIt) {
  struct Fault {
    const char* name;
    int linesBefore;
    std::function<void(PlayerListener&)> act;
    std::string logged;  // after the lines sent before the fault
    DWORD timeoutMs;
  };
  const Fault faults[] = {
      {"close right after the accept", 0, [](PlayerListener& p) { p.Close(); }, kPlayerClosed,
       10000},
      {"close after whole lines", 3, [](PlayerListener& p) { p.Close(); }, kPlayerClosed, 10000},
      {"close mid-line", 3,
       [](PlayerListener& p) {
         p.Send("half a li");
         p.Close();
       },
       "Disconnected\r\n", 10000},
      // Under Wine a reset reaches the client as an orderly end of stream.
      {"reset after whole lines", 3, [](PlayerListener& p) { p.Reset(); }, kPlayerClosed, 10000},
      {"reset mid-line", 3,
       [](PlayerListener& p) {
         p.Send("half a li");
         p.Reset();
       },
       "Disconnected\r\n", 10000},
      {"half-close", 3, [](PlayerListener& p) { p.HalfClose(); }, kPlayerClosed, 10000},
      // The client closes while these are still on their way: the send may fail.
      {"megabytes without CR LF", 3, [](PlayerListener& p) { p.Send(std::string(4 << 20, 'x')); },
       kReaderGivesUp, 20000},
      {"the longest line, then one byte more", 3,
       [](PlayerListener& p) { p.Send(LineOf(16384) + "\r\n" + LineOf(16385) + "\r\n"); },
       LineOf(16384) + "\r\n" + kReaderGivesUp, 120000},
  };

  PlayerListener player;
  ClientProcess client;
  std::string log;
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    Connect(client);
    ASSERT_TRUE(player.Accept());
    log += kConnected;
    const std::string before = Numbered(fault.name, fault.linesBefore);
    ASSERT_TRUE(player.Send(before));
    fault.act(player);
    log += before + fault.logged;
    ASSERT_TRUE(LogBecomes(client, log, fault.timeoutMs)) << client.LogText();
    EXPECT_TRUE(LogStays(client, log)) << client.LogText();
    // The client's own end, which a player that still reads sees in order.
    if (std::string(fault.name) == "half-close") {
      EXPECT_EQ(player.ReceiveToEnd(), "");
    }
  }
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

// A player that accepts and then never reads. Each command is one send on
// the GUI thread, and once the player's buffers are full a line cannot go
// out: after the send limit the window reports the failure as any failed
// send ("Socket Error # 10060", the error report) and answers again, and the
// link stays open. Once the player reads again, what went out arrives (the
// failed line only in part) and the next command goes through.
TEST(HostileTcp, PlayerThatStopsReadingGetsTheSendErrorAfterTheLimitAndTheWindowAnswers) {
  constexpr DWORD kSendLimitMs = 3000;  // the link's limit
  constexpr DWORD kMarginMs = 5000;
  PlayerListener player;
  ClientProcess client;
  DWORD processId = 0;
  GetWindowThreadProcessId(client.Window(), &processId);
  Connect(client);
  ASSERT_TRUE(player.Accept());
  HWND box = client.Control(main_form::kTCPCommand.id);
  const auto setCommand = [&](const std::string& text) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                               SMTO_NORMAL, 5000, &result) != 0;
  };
  ASSERT_TRUE(setCommand(LineOf(20000)));

  const auto answers = [&](DWORD withinMs) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutA(client.Window(), WM_NULL, 0, 0, SMTO_NORMAL, withinMs, &ignored) !=
           0;
  };
  // Enter after Enter until one of them is reported; the window answers
  // between them, or shows the report within the limit after the Enter.
  // Each Enter is the box's carriage return, sent without a wait: a message
  // the test sends after it is handled only once the Enter was, where it
  // would overtake a posted key.
  HWND report = nullptr;
  int enters = 0;
  Clock::duration reportedAfter{};
  while (report == nullptr && enters < 400) {
    ASSERT_TRUE(SendNotifyMessageA(box, WM_CHAR, '\r', 0));
    ++enters;
    const auto pressed = Clock::now();
    // A report comes up before the window answers again.
    ASSERT_TRUE(
        e2e::PumpUntil([&] { return e2e::FindMessageBox(processId) != nullptr || answers(100); },
                       kSendLimitMs + kMarginMs))
        << "Enter " << enters << " held the window past the send limit and a margin";
    report = e2e::FindMessageBox(processId);
    reportedAfter = Clock::now() - pressed;
  }
  ASSERT_NE(report, nullptr) << "400 commands never filled the player's buffers";
  std::printf("%d commands went before one was reported, %s after its Enter\n", enters - 1,
              Milliseconds(reportedAfter).c_str());
  EXPECT_EQ(e2e::MessageBoxText(report), "Socket Error # 10060\r\nConnection timed out.");
  EXPECT_TRUE(answers(1000)) << "the window does not answer beside its report";
  EXPECT_TRUE(e2e::PressOk(report));
  EXPECT_TRUE(answers(1000));

  // The player reads again: the link is still open and takes the next line.
  ASSERT_TRUE(setCommand("after"));
  e2e::PostKeyPress(box, VK_RETURN);
  std::string received;
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (!received.ends_with("after\r\n") && Clock::now() < deadline)
    received += player.Receive(1 << 20, 200);
  // It follows what went out of the failed line.
  EXPECT_TRUE(received.ends_with("after\r\n")) << "the next command did not arrive";
  EXPECT_EQ(e2e::FindMessageBox(processId), nullptr);
  EXPECT_TRUE(LogStays(client, kConnected)) << client.LogText();
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

// Lines of the form "t<n>" and notifications "DVD Title: <n>" as the log
// holds them after the close: each series whole from 0, and no line of the
// link after its last "Disconnected".
void ExpectNothingLostAndNothingLate(const std::string& log, int& linesLogged,
                                     int& notificationsLogged) {
  bool linkEnded = false;
  std::size_t start = 0;
  ASSERT_EQ(log.rfind(kConnected, 0), 0u);
  start = kConnected.size();
  while (start < log.size()) {
    const std::size_t end = log.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "the log does not end with CR LF";
    const std::string line = log.substr(start, end - start);
    start = end + 2;
    if (line == "Disconnected") {
      EXPECT_FALSE(linkEnded) << "a second Disconnected";
      linkEnded = true;
    } else if (line == "t" + std::to_string(linesLogged)) {
      EXPECT_FALSE(linkEnded) << line << " after the link's end";
      ++linesLogged;
    } else if (line == "DVD Title: " + std::to_string(notificationsLogged)) {
      ++notificationsLogged;
    } else {
      ADD_FAILURE() << "unexpected line \"" << line << "\" after " << linesLogged << " lines and "
                    << notificationsLogged << " notifications";
    }
  }
  EXPECT_TRUE(linkEnded);
}

TEST(HostileTcp, ClosingUnderAFloodOfLinesAndNotificationsEndsSoonWithNothingLate) {
  constexpr DWORD kExitBoundMs = 15000;
  PlayerListener player;
  ClientProcess client;
  Connect(client);
  ASSERT_TRUE(player.Accept());

  std::atomic<bool> stop{false};
  std::thread flood([&] {
    // Far faster than the reader's 100 lines a second: the link backs up.
    for (int batch = 0; batch < 10000 && !stop; ++batch) {
      std::string lines;
      for (int i = batch * 100; i < (batch + 1) * 100; ++i)
        lines += "t" + std::to_string(i) + "\r\n";
      if (!player.SendUnless(lines, stop)) break;
    }
  });
  std::atomic<int> posted{0};
  std::thread storm([&, window = client.Window()] {
    // About 2,000 a second, three in four of codes outside the table.
    for (int i = 0; i < 1000000 && !stop; ++i) {
      const bool logged = i % 4 == 0;
      const int title = i / 4;
      if (!playerdouble::PostNotification(window, logged ? player::NOTIFY_DVD_TITLE : 999,
                                          logged ? title : i))
        break;
      if (logged) posted = title + 1;
      if (i % 10 == 9) Sleep(5);
    }
  });

  e2e::PumpFor(2000);
  const auto closing = Clock::now();
  const std::optional<std::string> log = e2e::CloseAndReadLog(client);
  const DWORD exitCode = client.CloseAndWait(kExitBoundMs);
  const auto closed = Clock::now() - closing;
  stop = true;
  flood.join();
  storm.join();

  EXPECT_EQ(exitCode, 0u) << "no end within " << kExitBoundMs << " ms";
  ASSERT_TRUE(log) << "the program ended before its log could be read";
  int linesLogged = 0;
  int notificationsLogged = 0;
  ExpectNothingLostAndNothingLate(*log, linesLogged, notificationsLogged);
  EXPECT_GT(linesLogged, 0);
  EXPECT_GT(notificationsLogged, 0);
  std::printf(
      "Closed under load: %d lines and %d of %d notifications logged by the close; "
      "ended %s after the close, exit code %lu\n",
      linesLogged, notificationsLogged, posted.load(), Milliseconds(closed).c_str(),
      static_cast<unsigned long>(exitCode));
}

}  // namespace
