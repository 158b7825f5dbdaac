// Log lines from other threads to the GUI thread, which alone touches the log.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace tcplink {

class LogHandoff {
 public:
  // `wake` runs on the posting thread whenever the queue goes from empty to
  // non-empty, and again with each line after a wake that failed (returned
  // false); it must not wait for the GUI thread (a posted window message).
  explicit LogHandoff(std::function<bool()> wake);

  // Any thread. Never waits for the GUI thread.
  void PostLogLine(std::string text);

  // GUI thread. Hands every queued line to `addLogLine`, oldest first, and
  // empties the queue. Lines posted meanwhile wait for the next call.
  void AppendPostedLines(const std::function<void(const std::string&)>& addLogLine);

  // How many lines were ever posted: a mark of "now" in the stream of lines.
  std::uint64_t PostedSoFar() const;
  // GUI thread. As AppendPostedLines, but only the lines posted before
  // `mark`; later ones stay queued.
  void AppendPostedLinesBefore(std::uint64_t mark,
                               const std::function<void(const std::string&)>& addLogLine);

  // GUI thread. True, once, when lines wait that no wake announced.
  bool TakeFailedWake();

 private:
  std::function<bool()> wake_;
  std::atomic<bool> wakeFailed_{false};
  mutable std::mutex mutex_;  // held only to move lines in and out, never while the log is written
  std::deque<std::string> lines_;
  std::uint64_t taken_ = 0;  // lines ever taken out; lines_ holds the ones after them
};

}  // namespace tcplink
