// A storm of notifications, posted and sent at random as a busy player might:
// the program keeps answering, logs exactly the lines of the player's codes
// in order, and consumes exactly the atoms of the text codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "main_form_design.h"
#include "player/player_contract.h"
#include "player_double/win32/notification_sender.h"
#include "support/atom_table.h"
#include "support/client_process.h"
#include "support/player_window.h"
#include "support/pump.h"
#include "win32kit/bounded_send.h"
#include "win32kit/window_text.h"
#include "winmsg/notification.h"

namespace {

using e2e::ClientProcess;
using e2e::StringAtoms;
using playerdouble::PlayerAtom;
using playerdouble::PostNotification;
using playerdouble::SendNotification;
using namespace player;
using Clock = std::chrono::steady_clock;

// The codes that the decoder knows. Their lines are the decoder's unit tests;
// here the decoder only says what the program must log.
const std::vector<std::int32_t>& PlayerCodes() {
  static const std::vector<std::int32_t> codes = [] {
    std::vector<std::int32_t> found;
    for (std::int32_t code = 0; code <= 0xFFFF; ++code) {
      if (winmsg::NotificationLine(code, 0, [](std::uint16_t) { return std::string(); }))
        found.push_back(code);
    }
    return found;
  }();
  return codes;
}

bool IsPlayerCode(std::int32_t code) {
  return std::find(PlayerCodes().begin(), PlayerCodes().end(), code) != PlayerCodes().end();
}

// Whether the code's argument is a text atom, which the program consumes.
bool TakesAnAtom(std::int32_t code) {
  bool read = false;
  winmsg::NotificationLine(code, 0, [&](std::uint16_t) {
    read = true;
    return std::string();
  });
  return read;
}

// The first number whose atom differs between two snapshots of the table.
std::string FirstDifference(const std::map<ATOM, std::string>& actual,
                            const std::map<ATOM, std::string>& expected) {
  for (unsigned number = 0xC000; number <= 0xFFFF; ++number) {
    const auto atom = static_cast<ATOM>(number);
    const auto a = actual.find(atom);
    const auto e = expected.find(atom);
    const std::string has = a == actual.end() ? "no atom" : "\"" + a->second + "\"";
    const std::string due = e == expected.end() ? "no atom" : "\"" + e->second + "\"";
    if (has != due)
      return "atom " + std::to_string(number) + ": " + has + " where " + due + " was due";
  }
  return "none";
}

// The log's length in bytes, or nothing when the program did not answer.
std::optional<std::size_t> LogLength(HWND log) {
  const auto length = win32kit::SendBounded(log, WM_GETTEXTLENGTH);
  if (!length) return std::nullopt;
  return static_cast<std::size_t>(*length);
}

// Line `index` (from 0) of a log, quoted, without its line break.
std::string QuotedLineAt(const std::string& text, std::ptrdiff_t index) {
  std::size_t start = 0;
  for (; index > 0; --index) {
    const auto end = text.find('\n', start);
    if (end == std::string::npos) return "no line";
    start = end + 1;
  }
  return "\"" + text.substr(start, text.find("\r\n", start) - start) + "\"";
}

// Where two logs part, line by line, for a readable failure.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
  const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  if (a == actual.end() && e == expected.end()) return "none";
  const auto index = std::count(expected.begin(), e, '\n');
  return "line " + std::to_string(index + 1) + ": " + QuotedLineAt(actual, index) + " where " +
         QuotedLineAt(expected, index) + " was due";
}

class Storm {
 public:
  explicit Storm(unsigned seed) : random_(seed) {}

  struct Notification {
    WPARAM code;
    LPARAM argument;
    std::optional<std::string> line;  // nothing for codes outside the table
  };

  Notification Next() {
    const int index = counter_++;
    if (Chance(0.25)) return {OtherCode(), ArgumentThatMustNotMatter(index), std::nullopt};
    const std::int32_t code = PlayerCodes()[Uniform(0, PlayerCodes().size() - 1)];
    if (TakesAnAtom(code)) {
      const PlayerAtom& atom = consumed_.emplace_back(RandomText(index));
      // Bits 16-31 are noise; a 32-bit player's lParam widens with its sign.
      const auto argument = static_cast<std::int32_t>(Uniform(0, 0xFFFF) << 16 | atom.Number());
      return {static_cast<std::uint32_t>(code), argument,
              winmsg::NotificationLine(code, argument, [&](std::uint16_t) { return atom.Text(); })};
    }
    // Values inside and just outside the named states and modes, or anything.
    const LPARAM argument = Chance(0.5) ? Uniform(-1, 4) : ArgumentThatMustNotMatter(index);
    return {static_cast<std::uint32_t>(code), argument,
            winmsg::NotificationLine(code, argument, [](std::uint16_t) {
              ADD_FAILURE() << "a value code read an atom";
              return std::string();
            })};
  }

  bool Chance(double probability) { return std::bernoulli_distribution(probability)(random_); }
  int RunLength() { return static_cast<int>(Uniform(0, 40)); }
  const std::vector<PlayerAtom>& Kept() const { return kept_; }
  const std::vector<PlayerAtom>& Consumed() const { return consumed_; }

 private:
  std::int64_t Uniform(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
  }

  WPARAM OtherCode() {
    for (;;) {
      std::int64_t code = 0;
      switch (Uniform(0, 3)) {
        case 0: {
          const std::int32_t neighbours[] = {999, 1001, 1250, 2300, 0};
          code = neighbours[Uniform(0, std::size(neighbours) - 1)];
          break;
        }
        case 1:
          code = Uniform(INT32_MIN, -1);
          break;
        case 2:  // a code of the table with some of bits 16-31 set
          code = Uniform(1, 0xFFFF) << 16 | PlayerCodes()[Uniform(0, PlayerCodes().size() - 1)];
          break;
        default:
          code = Uniform(0, UINT32_MAX);
      }
      const auto bits = static_cast<std::uint32_t>(code);
      if (!IsPlayerCode(static_cast<std::int32_t>(bits)))
        return Chance(0.5)
                   ? bits
                   : static_cast<WPARAM>(static_cast<INT_PTR>(static_cast<std::int32_t>(bits)));
    }
  }

  // Half of the time an atom that must survive the notification.
  LPARAM ArgumentThatMustNotMatter(int index) {
    if (Chance(0.5)) return static_cast<std::int32_t>(Uniform(INT32_MIN, INT32_MAX));
    return kept_.emplace_back("kept " + std::to_string(index)).Number();
  }

  // Unique whatever the case, as atoms compare without it, and never read as
  // an integer atom ("#123").
  std::string RandomText(int index) {
    std::string text = "t" + std::to_string(index) + ":";
    const auto room = static_cast<std::int64_t>(255 - text.size());
    const auto length = Chance(0.1) ? Uniform(0, room) : Uniform(0, 30);
    for (std::int64_t i = 0; i < length; ++i) text += static_cast<char>(Uniform(0x20, 0xFF));
    return text;
  }

  std::mt19937 random_;
  int counter_ = 0;
  std::vector<PlayerAtom> kept_;
  std::vector<PlayerAtom> consumed_;
};

TEST(NotificationStorm, EveryNotificationIsHandledInOrderWhileTheProgramKeepsAnswering) {
  constexpr int kNotifications = 5000;
  // Posted only, so that the queue backs up; far below the 10,000 posted
  // messages that Windows lets a queue hold.
  constexpr int kFloodStart = 2000;
  constexpr int kFloodEnd = 4000;
  constexpr int kProbeEvery = 250;

  ClientProcess client;
  HWND log = client.Control(main_form::kMSGMemo.id);
  const std::map<ATOM, std::string> atomsBefore = StringAtoms();
  Storm storm(20240611);
  std::string expected;
  bool postedLinesPending = false;
  bool sending = false;
  int runLeft = 0;
  Clock::duration slowestAnswer{};
  int sent = 0;
  int waits = 0;

  // A sent notification overtakes the posted ones still queued, so before a
  // send the posted lines must have reached the log. The program counts the
  // length of its whole text on every ask: asking often would slow it down.
  const auto waitForPostedLines = [&] {
    ++waits;
    bool answered = true;
    e2e::PumpUntil(
        [&] {
          const auto length = LogLength(log);
          answered = length.has_value();
          return !answered || *length >= expected.size();
        },
        20000);
    if (!answered) {
      // A window that stopped answering: say so if its program has ended.
      e2e::PumpUntil([&] { return !client.Running(); }, 5000);
      e2e::CheckWatchedProcesses();
      return false;
    }
    return LogLength(log) == expected.size();
  };

  const auto started = Clock::now();
  for (int i = 0; i < kNotifications; ++i) {
    if (i % kProbeEvery == 0) {
      const auto asked = Clock::now();
      ASSERT_TRUE(LogLength(log)) << "no answer after " << i << " notifications";
      slowestAnswer = std::max(slowestAnswer, Clock::now() - asked);
    }
    const auto notification = storm.Next();
    // Runs of sends and runs of posts: every switch to sending costs a wait.
    if (runLeft-- == 0) {
      sending = storm.Chance(0.4);
      runLeft = storm.RunLength();
    }
    const bool flood = i >= kFloodStart && i < kFloodEnd;
    if (sending && !flood) {
      if (postedLinesPending) {
        ASSERT_TRUE(waitForPostedLines()) << "before notification " << i << ", "
                                          << FirstDifference(win32kit::WindowText(log), expected);
        postedLinesPending = false;
      }
      ASSERT_EQ(SendNotification(client.Window(), notification.code, notification.argument), 0)
          << "notification " << i;
      ++sent;
    } else {
      ASSERT_TRUE(PostNotification(client.Window(), notification.code, notification.argument))
          << "notification " << i << ", error " << GetLastError();
      postedLinesPending = postedLinesPending || notification.line.has_value();
    }
    if (notification.line) expected += *notification.line + "\r\n";
  }
  // A last posted line shows that everything posted before it was handled.
  ASSERT_TRUE(PostNotification(client.Window(), NOTIFY_OSD_REMOVED, 0));
  expected += "OSD Removed\r\n";
  ASSERT_TRUE(waitForPostedLines()) << FirstDifference(win32kit::WindowText(log), expected);
  const auto elapsed = Clock::now() - started;

  const std::string logText = win32kit::WindowText(log);
  EXPECT_TRUE(logText == expected) << FirstDifference(logText, expected);

  std::map<ATOM, std::string> atomsExpected = atomsBefore;
  for (const auto& atom : storm.Kept()) atomsExpected.emplace(atom.Number(), atom.Text());
  const std::map<ATOM, std::string> atomsAfter = StringAtoms();
  EXPECT_TRUE(atomsAfter == atomsExpected) << FirstDifference(atomsAfter, atomsExpected);

  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  std::printf(
      "%d notifications (%d sent, %d waits for posted ones), %zu log lines, %zu bytes: %lld ms; "
      "%zu atoms consumed, %zu kept; slowest answer %lld ms\n",
      kNotifications + 1, sent, waits,
      static_cast<std::size_t>(std::count(expected.begin(), expected.end(), '\n')), expected.size(),
      static_cast<long long>(duration_cast<milliseconds>(elapsed).count()), storm.Consumed().size(),
      storm.Kept().size(),
      static_cast<long long>(duration_cast<milliseconds>(slowestAnswer).count()));
}

}  // namespace
