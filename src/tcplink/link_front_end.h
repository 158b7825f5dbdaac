// What the link needs of the window that shows its lines: the one seam
// between the TCP link and the user interface.
#pragma once

#include <string_view>

namespace tcplink {

class LinkFrontEnd {
 public:
  // GUI thread only: one line for the log.
  virtual void AddLogLine(std::string_view text) = 0;
  // Any thread; never waits for the GUI thread. Asks it to call
  // LogHandoff::AppendPostedLines soon; false when it cannot be asked now
  // (its message queue is full: rule 3 of log_handoff.h).
  virtual bool WakeGuiThread() = 0;

 protected:
  ~LinkFrontEnd() = default;
};

}  // namespace tcplink
