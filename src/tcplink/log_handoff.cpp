#include "tcplink/log_handoff.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tcplink {

LogHandoff::LogHandoff(LinkFrontEnd& frontEnd) : frontEnd_(frontEnd) {}

void LogHandoff::PostLogLine(std::string text) {
  bool wasEmpty = false;
  {
    std::lock_guard lock(mutex_);
    wasEmpty = lines_.empty();
    lines_.push_back(std::move(text));
  }
  // One wake per batch: the GUI thread takes the whole queue when it wakes.
  // A wake that failed is tried again with the next line; meanwhile the GUI
  // thread finds the lines by itself (TakeFailedWake).
  if (wasEmpty || wakeFailed_) wakeFailed_ = !frontEnd_.WakeGuiThread();
}

void LogHandoff::AppendPostedLines(std::uint64_t mark) {
  // Taken at once: a line posted after a count of the queue and before its
  // taking found the queue not empty and woke nobody, so it must go with
  // this batch.
  std::deque<std::string> taken;
  {
    std::lock_guard lock(mutex_);
    const auto count = static_cast<std::size_t>(
        std::min<std::uint64_t>(mark > taken_ ? mark - taken_ : 0, lines_.size()));
    if (count == lines_.size()) {
      taken.swap(lines_);
    } else {
      taken.assign(std::make_move_iterator(lines_.begin()),
                   std::make_move_iterator(lines_.begin() + static_cast<std::ptrdiff_t>(count)));
      lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
    }
    taken_ += count;
  }
  for (const std::string& line : taken) frontEnd_.AddLogLine(line);
}

void LogHandoff::AddLogLine(std::string_view text, std::uint64_t mark) {
  AppendPostedLines(mark);
  frontEnd_.AddLogLine(text);
}

std::uint64_t LogHandoff::PostedSoFar() const {
  std::lock_guard lock(mutex_);
  return taken_ + lines_.size();
}

bool LogHandoff::TakeFailedWake() { return wakeFailed_.exchange(false); }

}  // namespace tcplink
