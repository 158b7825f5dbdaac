/*
 * Checks the queue that carries log lines from posting threads to the GUI thread. A post queues
 * its line and wakes the GUI side when needed; the GUI side then appends what is queued, up to a
 * mark if one is given. A wake that fails is remembered, so that the GUI side can ask for it and
 * still find the lines.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tcplink/log_handoff.h"

namespace {

using Lines = std::vector<std::string>;

// The GUI side as these tests play it: each appended line goes to
// `addLogLine` (by default into `log`), and each wake is counted and
// answered with `wakesWork`.
class GuiSide : public tcplink::LinkFrontEnd {
 public:
  Lines log;
  // A test may replace this to check lines or to post from inside an append. It runs on the thread
  // that calls AppendPostedLines, so `log` needs no lock.
  std::function<void(const std::string&)> addLogLine = [this](const std::string& line) {
    log.push_back(line);
  };
  // Atomic because the wake is called on the posting thread, which may be another than the test's.
  std::atomic<int> wakes{0};
  bool wakesWork = true;

 private:
  void AddLogLine(std::string_view text) override { addLogLine(std::string(text)); }
  bool WakeGuiThread() override {
    ++wakes;
    return wakesWork;
  }
};

TEST(LogHandoff, AppendsOldestFirstAndEmptiesTheQueue) {
  GuiSide gui;
  std::atomic<int>& wakes = gui.wakes;
  tcplink::LogHandoff handoff(gui);
  const Lines& log = gui.log;

  handoff.AppendPostedLines();
  EXPECT_EQ(wakes, 0);
  handoff.PostLogLine("one");
  handoff.PostLogLine("");
  handoff.PostLogLine("three");
  EXPECT_EQ(wakes, 1) << "woken when the queue stops being empty, not per line";
  handoff.AppendPostedLines();
  // The second call finds the queue empty and must not append the lines again.
  handoff.AppendPostedLines();
  EXPECT_EQ(log, (Lines{"one", "", "three"}));

  handoff.PostLogLine("four");
  EXPECT_EQ(wakes, 2);
  handoff.AppendPostedLines();
  EXPECT_EQ(log.back(), "four");
}

TEST(LogHandoff, PostingNeverWaitsForTheGuiThreadThatIsAppending) {
  GuiSide gui;
  tcplink::LogHandoff handoff(gui);
  handoff.PostLogLine("first");
  Lines& log = gui.log;
  gui.addLogLine = [&](const std::string& line) {
    log.push_back(line);
    // The GUI thread is busy appending; another thread posts meanwhile.
    auto post = std::async(std::launch::async, [&] { handoff.PostLogLine("during"); });
    // Were a lock held while lines are appended, the post would still be waiting at this deadline.
    EXPECT_EQ(post.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  };
  handoff.AppendPostedLines();
  // An append takes the lines queued before it began; "during" stays for the next one.
  EXPECT_EQ(log, Lines{"first"});
  // The first callback would post again on the next append.
  gui.addLogLine = [&](const std::string& line) { log.push_back(line); };
  handoff.AppendPostedLines();
  EXPECT_EQ(log, (Lines{"first", "during"}));
}

TEST(LogHandoff, LinesFromSeveralThreadsKeepEachThreadsOrder) {
  constexpr int kThreads = 3;
  constexpr int kLines = 2000;
  GuiSide gui;
  std::atomic<int>& wakes = gui.wakes;
  tcplink::LogHandoff handoff(gui);
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    // `t` is captured by value, since the loop changes it while the thread runs.
    posters.emplace_back([&, t] {
      for (int i = 0; i < kLines; ++i)
        handoff.PostLogLine(std::to_string(t) + ":" + std::to_string(i));
    });
  }
  std::vector<int> next(kThreads, 0);
  int appended = 0;
  auto check = [&](const std::string& line) {
    // stoi stops at the colon and gives the thread's number.
    const int t = std::stoi(line);
    EXPECT_EQ(line, std::to_string(t) + ":" + std::to_string(next[t]));
    ++next[t];
    ++appended;
  };
  gui.addLogLine = check;
  while (appended < kThreads * kLines) {
    handoff.AppendPostedLines();
    std::this_thread::yield();
  }
  for (std::thread& poster : posters) poster.join();
  // With the posters ended, a line delivered twice would show here.
  handoff.AppendPostedLines();
  EXPECT_EQ(appended, kThreads * kLines);
  EXPECT_GE(wakes, 1);
}

TEST(LogHandoff, LinesPostedAfterAMarkWaitForTheNextAppend) {
  GuiSide gui;
  tcplink::LogHandoff handoff(gui);
  Lines& log = gui.log;
  handoff.PostLogLine("before");
  const std::uint64_t mark = handoff.PostedSoFar();
  handoff.PostLogLine("after");
  // The mark is 1, the count of lines posted by then, so the second line stays queued.
  handoff.AppendPostedLines(mark);
  log.push_back("own line");
  handoff.AppendPostedLines(mark);
  EXPECT_EQ(log, (Lines{"before", "own line"}));
  handoff.AppendPostedLines();
  EXPECT_EQ(log, (Lines{"before", "own line", "after"}));
  // The count goes on through appends; it is not the queue's length.
  EXPECT_EQ(handoff.PostedSoFar(), 2u);
}

TEST(LogHandoff, AFailedWakeIsTriedAgainAndLeavesTheLinesForTheGuiThreadToFind) {
  GuiSide gui;
  bool& wakesWork = gui.wakesWork;
  std::atomic<int>& wakes = gui.wakes;
  wakesWork = false;
  tcplink::LogHandoff handoff(gui);
  const Lines& log = gui.log;

  handoff.PostLogLine("one");
  handoff.PostLogLine("two");
  EXPECT_EQ(wakes, 2) << "each line tries again while no wake got through";
  // Asking clears the mark of the failed wake, hence the false that follows.
  EXPECT_TRUE(handoff.TakeFailedWake());
  EXPECT_FALSE(handoff.TakeFailedWake()) << "found once";
  handoff.AppendPostedLines();
  EXPECT_EQ(log, (Lines{"one", "two"}));

  wakesWork = true;
  handoff.PostLogLine("three");
  handoff.PostLogLine("four");
  EXPECT_EQ(wakes, 3) << "a wake that got through is not repeated";
  EXPECT_FALSE(handoff.TakeFailedWake());
}

}  // namespace
