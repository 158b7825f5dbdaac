#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "tcplink/log_handoff.h"

namespace {

using Lines = std::vector<std::string>;

TEST(LogHandoff, AppendsOldestFirstAndEmptiesTheQueue) {
  std::atomic<int> wakes{0};
  tcplink::LogHandoff handoff([&] {
    ++wakes;
    return true;
  });
  Lines log;
  auto addLogLine = [&](const std::string& line) { log.push_back(line); };

  handoff.AppendPostedLines(addLogLine);
  EXPECT_EQ(wakes, 0);
  handoff.PostLogLine("one");
  handoff.PostLogLine("");
  handoff.PostLogLine("three");
  EXPECT_EQ(wakes, 1) << "woken when the queue stops being empty, not per line";
  handoff.AppendPostedLines(addLogLine);
  handoff.AppendPostedLines(addLogLine);
  EXPECT_EQ(log, (Lines{"one", "", "three"}));

  handoff.PostLogLine("four");
  EXPECT_EQ(wakes, 2);
  handoff.AppendPostedLines(addLogLine);
  EXPECT_EQ(log.back(), "four");
}

TEST(LogHandoff, PostingNeverWaitsForTheGuiThreadThatIsAppending) {
  tcplink::LogHandoff handoff([] { return true; });
  handoff.PostLogLine("first");
  Lines log;
  handoff.AppendPostedLines([&](const std::string& line) {
    log.push_back(line);
    // The GUI thread is busy appending; another thread posts meanwhile.
    auto post = std::async(std::launch::async, [&] { handoff.PostLogLine("during"); });
    EXPECT_EQ(post.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  });
  EXPECT_EQ(log, Lines{"first"});
  handoff.AppendPostedLines([&](const std::string& line) { log.push_back(line); });
  EXPECT_EQ(log, (Lines{"first", "during"}));
}

TEST(LogHandoff, LinesFromSeveralThreadsKeepEachThreadsOrder) {
  constexpr int kThreads = 3;
  constexpr int kLines = 2000;
  std::atomic<int> wakes{0};
  tcplink::LogHandoff handoff([&] {
    ++wakes;
    return true;
  });
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kLines; ++i)
        handoff.PostLogLine(std::to_string(t) + ":" + std::to_string(i));
    });
  }
  std::vector<int> next(kThreads, 0);
  int appended = 0;
  auto check = [&](const std::string& line) {
    const int t = std::stoi(line);
    EXPECT_EQ(line, std::to_string(t) + ":" + std::to_string(next[t]));
    ++next[t];
    ++appended;
  };
  while (appended < kThreads * kLines) {
    handoff.AppendPostedLines(check);
    std::this_thread::yield();
  }
  for (std::thread& poster : posters) poster.join();
  handoff.AppendPostedLines(check);
  EXPECT_EQ(appended, kThreads * kLines);
  EXPECT_GE(wakes, 1);
}

TEST(LogHandoff, LinesPostedAfterAMarkWaitForTheNextAppend) {
  tcplink::LogHandoff handoff([] { return true; });
  Lines log;
  auto addLogLine = [&](const std::string& line) { log.push_back(line); };
  handoff.PostLogLine("before");
  const std::uint64_t mark = handoff.PostedSoFar();
  handoff.PostLogLine("after");
  handoff.AppendPostedLinesBefore(mark, addLogLine);
  log.push_back("own line");
  handoff.AppendPostedLinesBefore(mark, addLogLine);
  EXPECT_EQ(log, (Lines{"before", "own line"}));
  handoff.AppendPostedLines(addLogLine);
  EXPECT_EQ(log, (Lines{"before", "own line", "after"}));
  EXPECT_EQ(handoff.PostedSoFar(), 2u);
}

TEST(LogHandoff, AFailedWakeIsTriedAgainAndLeavesTheLinesForTheGuiThreadToFind) {
  bool wakesWork = false;
  int wakes = 0;
  tcplink::LogHandoff handoff([&] {
    ++wakes;
    return wakesWork;
  });
  Lines log;
  auto addLogLine = [&](const std::string& line) { log.push_back(line); };

  handoff.PostLogLine("one");
  handoff.PostLogLine("two");
  EXPECT_EQ(wakes, 2) << "each line tries again while no wake got through";
  EXPECT_TRUE(handoff.TakeFailedWake());
  EXPECT_FALSE(handoff.TakeFailedWake()) << "found once";
  handoff.AppendPostedLines(addLogLine);
  EXPECT_EQ(log, (Lines{"one", "two"}));

  wakesWork = true;
  handoff.PostLogLine("three");
  handoff.PostLogLine("four");
  EXPECT_EQ(wakes, 3) << "a wake that got through is not repeated";
  EXPECT_FALSE(handoff.TakeFailedWake());
}

}  // namespace
