/*
 * Runs RunGuarded on real threads whose work throws a std::exception, throws an int or returns,
 * then compares the log's lines. An exception leaving a thread's function would end the whole test
 * program through std::terminate.
 */
#include "stand_in_player/thread_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace stand_in {
namespace {

TEST(RunGuarded, LogsWhatEndedTheThreadAndLetsTheProgramGoOn) {
  std::FILE* out = std::tmpfile();
  EventLog log(out, 10);
  std::thread([&] {
    RunGuarded(log, "step thread", [] { throw std::runtime_error("no memory for the step"); });
  }).join();
  // Each thread is joined before the next starts, which fixes the order of the lines.
  std::thread([&] { RunGuarded(log, "reader thread", [] { throw 42; }); }).join();
  std::thread([&] { RunGuarded(log, "quiet thread", [] {}); }).join();
  EXPECT_EQ(log.Recent(), (std::vector<std::string>{
                              "step thread failed: no memory for the step; it has ended",
                              "reader thread failed: an unknown failure; it has ended",
                          }));
  std::fclose(out);
}

}  // namespace
}  // namespace stand_in
