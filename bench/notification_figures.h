// Figures of the window-message channel: the cost of one logged notification
// against a bare cross-process SendMessage, and how that cost grows with the log.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "bench_options.h"
#include "report.h"

namespace qxbench {

// Logs numbered lines through the player's notifications.
class NotificationFeed {
 public:
  explicit NotificationFeed(HWND client) : client_(client) {}

  // One line; its round trip in milliseconds.
  double SendLine();
  // Many lines in one notification (an atom holds 255 characters): fills the
  // log with lines of the usual size at a fraction of the messages.
  void SendPackedLines();
  long long Lines() const { return lines_; }

 private:
  std::string NextLine();

  HWND client_;
  long long lines_ = 0;
};

// Times the first 1,000 lines against the same count sent to `bareWindow` of
// another process, alternating; returns the client's samples.
std::vector<double> MeasureNotificationCost(Report& report, NotificationFeed& feed,
                                            HWND bareWindow);

// Fills the log up to the configured line count (or the fill time budget) and
// times the last 1,000 lines against `firstLines`, and against the same count
// sent to `bareWindow` meanwhile, alternating: minutes lie between the first
// and the last lines, and a shared machine's load changes in between.
// Returns the lines reached.
long long MeasureGrowth(Report& report, NotificationFeed& feed,
                        const std::vector<double>& firstLines, long long otherLines,
                        const BenchOptions& options, HWND bareWindow);

}  // namespace qxbench
