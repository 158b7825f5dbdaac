// Log lines from other threads to the GUI thread, which alone touches the log.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace tcplink {

class LogHandoff {
 public:
  // `wake` runs on the posting thread whenever the queue goes from empty to
  // non-empty; it must not wait for the GUI thread (a posted window message).
  explicit LogHandoff(std::function<void()> wake);

  // Any thread. Never waits for the GUI thread.
  void PostLogLine(std::string text);

  // GUI thread. Hands every queued line to `addLogLine`, oldest first, and
  // empties the queue. Lines posted meanwhile wait for the next call.
  void AppendPostedLines(const std::function<void(const std::string&)>& addLogLine);

 private:
  std::function<void()> wake_;
  std::mutex mutex_;  // held only to move lines in and out, never while the log is written
  std::deque<std::string> lines_;
};

}  // namespace tcplink
