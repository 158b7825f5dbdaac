// The stand-in player's account of what happens: each event is one line on
// standard output, flushed at once because tests and people read it live, and
// the last few lines are kept for the window to show.
#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace stand_in {

class EventLog {
 public:
  EventLog(std::FILE* out, std::size_t keep) : out_(out), keep_(keep) {}

  // Any thread.
  void Add(const std::string& line);
  std::vector<std::string> Recent() const;

  // Called after every Add, on the adding thread. Set it before other threads
  // start adding.
  void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  std::FILE* out_;
  std::size_t keep_;
  mutable std::mutex mutex_;
  std::deque<std::string> recent_;
  std::function<void()> listener_;
};

}  // namespace stand_in
