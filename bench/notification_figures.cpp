/*
 * Sends numbered lines to the client as notifications and times their round trips, early in the
 * log and again after it has been filled. NotificationFeed keeps the running line number, which
 * also tells how many lines it has logged. The samples of the first figure come back to the
 * caller, who passes them on as the baseline for the last lines, so the first figure must run
 * before the growth figure.
 */
#include "notification_figures.h"

#include <cstdio>

#include "clock.h"
#include "player_window.h"
#include "stats.h"

namespace qxbench {
namespace {

constexpr int kMeasuredLines = 1000;
constexpr int kLinesPerBlock = 100;
constexpr int kPackedLines = 10;

}  // namespace

std::string NotificationFeed::NextLine() {
  // 23 characters; with "OSD: " and CR LF a line of about the log's usual size.
  char text[32];
  std::snprintf(text, sizeof text, "Bench line %07lld text", ++lines_);
  return text;
}

double NotificationFeed::SendLine() { return TimedNotification(client_, NextLine()); }

// Ten lines of 23 characters and nine CR LF pairs make 248 characters, which fits the 255 of an
// atom; an eleventh line would make 273.
void NotificationFeed::SendPackedLines() {
  std::string packed = NextLine();
  for (int i = 1; i < kPackedLines; ++i) packed += "\r\n" + NextLine();
  TimedNotification(client_, packed);
}

std::vector<double> MeasureNotificationCost(Report& report, NotificationFeed& feed,
                                            HWND bareWindow) {
  std::vector<double> client, bare;
  // Alternating blocks put both under the same load of a shared machine.
  while (client.size() < kMeasuredLines) {
    for (int i = 0; i < kLinesPerBlock; ++i) bare.push_back(TimedNotification(bareWindow, "Bench"));
    for (int i = 0; i < kLinesPerBlock; ++i) client.push_back(feed.SendLine());
  }
  report.Add({"notification cost, first 1,000 lines", Median(client), Median(bare), "ms",
              "ratio <= 2", "bare cross-process SendMessage"});
  return client;
}

long long MeasureGrowth(Report& report, NotificationFeed& feed,
                        const std::vector<double>& firstLines, long long otherLines,
                        const BenchOptions& options, HWND bareWindow) {
  // The deadline limits the filling alone. The last 1,000 lines are timed even when it has passed.
  const double deadline = NowMs() + options.fillSeconds * 1000;
  const auto logged = [&] { return otherLines + feed.Lines(); };
  // Stops 1,000 lines short, so that the timed lines end on the target. For 101,000 lines starting
  // at 3,201, packed lines reach 99,991, nine single lines make it 100,000, and the timed lines
  // complete it.
  while (logged() + kPackedLines <= options.lines - kMeasuredLines && NowMs() < deadline)
    feed.SendPackedLines();
  while (logged() < options.lines - kMeasuredLines && NowMs() < deadline) feed.SendLine();
  std::vector<double> lastLines, bare;
  while (lastLines.size() < kMeasuredLines) {
    for (int i = 0; i < kLinesPerBlock; ++i) bare.push_back(TimedNotification(bareWindow, "Bench"));
    for (int i = 0; i < kLinesPerBlock; ++i) lastLines.push_back(feed.SendLine());
  }
  // Includes the 1,000 lines just timed, so a fill that was not cut short reaches the configured
  // count.
  const long long reached = logged();
  if (reached < options.lines)
    report.Note("the fill time budget ran out at " + std::to_string(reached) + " of " +
                std::to_string(options.lines) + " lines");
  report.Add({"lines in the log when the last 1,000 were timed", static_cast<double>(reached), 0,
              "lines", ">= " + std::to_string(options.lines), ""});
  report.Add({"notification cost, last 1,000 lines", Median(lastLines), Median(firstLines), "ms",
              "ratio <= 1.5", "first 1,000 lines"});
  report.Add({"notification cost, last 1,000 lines, against the bare one meanwhile",
              Median(lastLines), Median(bare), "ms", "ratio <= 2",
              "bare cross-process SendMessage"});
  return reached;
}

}  // namespace qxbench
