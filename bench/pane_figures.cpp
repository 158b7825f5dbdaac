/*
 * Measures the log pane alone, in this process: how long a full repaint takes with lines full of
 * tabs, and how append time and memory develop over a very long log. Each result is set against a
 * baseline from the same run, which is a pane of plain letters, the first 1,000 appends or the
 * size of the text.
 */
#include "pane_figures.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "clock.h"
#include "log_like_pane.h"
#include "logpane/win32/log_pane.h"
#include "process_probe.h"
#include "stats.h"

namespace qxbench {
namespace {

constexpr int kTabLines = 30;
constexpr std::size_t kTabsInALine = 16382;
constexpr int kTimedLines = 1000;

double FullRepaintMs(HWND pane) {
  const double start = NowMs();
  InvalidateRect(pane, nullptr, FALSE);
  // UpdateWindow has the window paint before it returns, without going through the message queue,
  // so the second clock reading includes the whole paint.
  UpdateWindow(pane);
  return NowMs() - start;
}

std::string OwnProgram() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

}  // namespace

void MeasureTabRepaint(Report& report, int repetitions) {
  LogLikePane tabs, letters;
  for (int i = 0; i < kTabLines; ++i) {
    logpane::AppendLine(tabs.Pane(), std::string(kTabsInALine, '\t'));
    logpane::AppendLine(letters.Pane(), "OSD: a line of plain letters as wide as the log");
  }
  // The first paints show the appends and wrap the lines once: not timed.
  FullRepaintMs(tabs.Pane());
  FullRepaintMs(letters.Pane());
  std::vector<double> tabSamples, letterSamples;
  // The two panes take turns, so a change in the machine's load meets both. With 5 repetitions
  // each gives 50 samples, and the slowest of each is compared.
  for (int i = 0; i < 10 * repetitions; ++i) {
    tabSamples.push_back(FullRepaintMs(tabs.Pane()));
    letterSamples.push_back(FullRepaintMs(letters.Pane()));
  }
  report.Add({"full repaint, 30 lines of 16,382 tabs (slowest)",
              *std::max_element(tabSamples.begin(), tabSamples.end()),
              *std::max_element(letterSamples.begin(), letterSamples.end()), "ms", "ratio <= 2",
              "as many rows of letters, slowest"});
}

// Needs at least 2,000 lines, which ParseOptions enforces. For 1,000,000 lines it times 0 to 999,
// fills in 1,000 to 998,999 untimed, and times 999,000 to 999,999.
void MeasureMillionLines(Report& report, long long lines) {
  // From the empty log on: the window and its font are no part of the log.
  LogLikePane log;
  // Lets the new window finish its first messages, so that what they allocate is not counted as
  // memory of the log.
  HandleWaitingMessages();
  const LinuxProcess self(OwnProgram());
  const double memoryBefore = self.AnonymousMegabytes();
  char text[48];
  const auto append = [&](long long line) {
    std::snprintf(text, sizeof text, "OSD: Bench line %07lld text", line);
    logpane::AppendLine(log.Pane(), text);
  };
  // Each timed line with the messages it brings, as the program handles them.
  const auto timed = [&](long long from, std::vector<double>& samples) {
    for (long long line = from; line < from + kTimedLines; ++line) {
      const double start = NowMs();
      append(line);
      HandleWaitingMessages();
      samples.push_back(NowMs() - start);
    }
  };
  std::vector<double> first, last;
  timed(0, first);
  for (long long line = kTimedLines; line < lines - kTimedLines; ++line) {
    append(line);
    // Handling messages once in 100 lines keeps the fill short while the pane's paints and timers
    // still get their turn.
    if (line % 100 == 0) HandleWaitingMessages();
  }
  timed(lines - kTimedLines, last);
  // Length in bytes, divided by 1,048,576 to match the unit of the memory figure beside it.
  const double textMegabytes = SendMessageA(log.Pane(), WM_GETTEXTLENGTH, 0, 0) / 1048576.0;
  report.Add({"pane append, last 1,000 of " + std::to_string(lines) + " lines", Median(last),
              Median(first), "ms", "ratio <= 1.5", "first 1,000 lines"});
  report.Add({"pane memory against its text (" + std::to_string(lines) + " lines)",
              self.AnonymousMegabytes() - memoryBefore, textMegabytes, "MB", "ratio <= 2",
              "text size"});
}

}  // namespace qxbench
