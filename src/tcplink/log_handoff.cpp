#include "tcplink/log_handoff.h"

#include <utility>

namespace tcplink {

LogHandoff::LogHandoff(std::function<void()> wake) : wake_(std::move(wake)) {}

void LogHandoff::PostLogLine(std::string text) {
  bool wasEmpty = false;
  {
    std::lock_guard lock(mutex_);
    wasEmpty = lines_.empty();
    lines_.push_back(std::move(text));
  }
  // One wake per batch: the GUI thread takes the whole queue when it wakes.
  if (wasEmpty) wake_();
}

void LogHandoff::AppendPostedLines(const std::function<void(const std::string&)>& addLogLine) {
  std::deque<std::string> taken;
  {
    std::lock_guard lock(mutex_);
    taken.swap(lines_);
  }
  for (const std::string& line : taken) addLogLine(line);
}

}  // namespace tcplink
