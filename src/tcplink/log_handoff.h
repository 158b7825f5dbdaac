// The log's lines from both threads, and the one place that keeps them in
// the order in which they arose.
//
// Only the GUI thread touches the log. The reader thread posts its lines
// (PostLogLine), which never waits for the GUI thread, and wakes it; the GUI
// thread appends the posted lines, oldest first (AppendPostedLines). Three
// rules keep the log in order:
//
// 1. A line that arises on the GUI thread ("Connected", "Disconnected", a
//    connect's error) comes after the lines posted before it: AddLogLine
//    appends those first.
// 2. When the GUI thread closes the link, the reader may post lines the
//    moment the socket goes ("Read Error", its own "Disconnected"), before
//    the GUI thread's "Disconnected" is raised. That line still goes first:
//    the link takes a mark (PostedSoFar) before it closes the socket, and
//    AddLogLine(text, mark) appends only the lines posted before the mark.
// 3. A wake that failed (the GUI thread's message queue was full) is made
//    good: the next line tries the wake again, and the GUI thread, after
//    each message it handles, takes the failed wake (TakeFailedWake) and
//    appends the lines by the same road as a wake that got through.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>

#include "tcplink/link_front_end.h"

namespace tcplink {

class LogHandoff {
 public:
  // Every line: no mark holds any of them back.
  static constexpr std::uint64_t kEveryLine = std::numeric_limits<std::uint64_t>::max();

  // The lines go to `frontEnd`, which also wakes the GUI thread.
  explicit LogHandoff(LinkFrontEnd& frontEnd);
  LogHandoff(const LogHandoff&) = delete;
  LogHandoff& operator=(const LogHandoff&) = delete;

  // Any thread. Queues the line and, when the queue was empty or the last
  // wake failed, wakes the GUI thread. Never waits for the GUI thread.
  void PostLogLine(std::string text);

  // GUI thread. Appends the queued lines posted before `mark`, oldest first,
  // and takes them out of the queue; later ones stay queued.
  void AppendPostedLines(std::uint64_t mark = kEveryLine);

  // GUI thread. A line that arose on the GUI thread, after the lines posted
  // before `mark` (rules 1 and 2).
  void AddLogLine(std::string_view text, std::uint64_t mark = kEveryLine);

  // Any thread. How many lines were ever posted: a mark of "now".
  std::uint64_t PostedSoFar() const;

  // GUI thread. True, once, when lines wait that no wake announced (rule 3).
  bool TakeFailedWake();

 private:
  LinkFrontEnd& frontEnd_;
  std::atomic<bool> wakeFailed_{false};
  mutable std::mutex mutex_;  // held only to move lines in and out, never while the log is written
  std::deque<std::string> lines_;
  std::uint64_t taken_ = 0;  // lines ever taken out; lines_ holds the ones after them
};

}  // namespace tcplink
