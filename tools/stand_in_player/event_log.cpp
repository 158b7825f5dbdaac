/*
 * Writes each line out and into a bounded history under one lock, so both keep the same order,
 * then calls the listener unlocked, which lets it call Recent() without deadlock.
 */
#include "stand_in_player/event_log.h"

namespace stand_in {

void EventLog::Add(const std::string& line) {
  {
    std::lock_guard lock(mutex_);
    std::fputs(line.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
    recent_.push_back(line);
    if (recent_.size() > keep_) {
      recent_.pop_front();
    }
  }
  if (listener_) {
    listener_();
  }
}

std::vector<std::string> EventLog::Recent() const {
  std::lock_guard lock(mutex_);
  return {recent_.begin(), recent_.end()};
}

}  // namespace stand_in
