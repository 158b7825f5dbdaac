/*
 * Times appending a line to a prefilled log pane in two ways, through the program's append
 * function and through its one message alone, and reports both medians. The prefill's own messages
 * are handled before the first sample, so they are not charged to it. Both ways share one pane,
 * one line counter and one timing lambda, which leaves the calls themselves as the difference.
 */
#include "append_calls_figure.h"

#include <cstdio>
#include <string>
#include <vector>

#include "clock.h"
#include "log_like_pane.h"
#include "logpane/win32/log_pane.h"
#include "stats.h"

namespace qxbench {
namespace {

constexpr int kPrefilledLines = 5000;
constexpr int kCallsPerBlock = 100;

// The program's append, the pane's function, against its one message sent bare.
void OneMessageAppend(HWND pane, const std::string& text) {
  SendMessageA(pane, logpane::LPM_APPENDLINE, text.size(), reinterpret_cast<LPARAM>(text.data()));
}

}  // namespace

void MeasureAppendCalls(Report& report, int repetitions) {
  LogLikePane log;
  std::string prefill;
  for (int i = 0; i < kPrefilledLines; ++i) prefill += "OSD: Bench line prefilled text\r\n";
  SetWindowTextA(log.Pane(), prefill.c_str());
  HandleWaitingMessages();

  std::vector<double> ours, fewest;
  int line = 0;
  auto timed = [&](auto append, std::vector<double>& samples) {
    char text[40];
    std::snprintf(text, sizeof text, "OSD: Bench line %07d text", ++line);
    const double start = NowMs();
    append(log.Pane(), text);
    // The repaint that follows is part of the cost.
    HandleWaitingMessages();
    samples.push_back(NowMs() - start);
  };
  // Short alternating blocks spread the growing log and the machine's changing load over both
  // ways. With 5 repetitions there are 10 rounds of 100 calls, so 1,000 samples for each way.
  for (int round = 0; round < 2 * repetitions; ++round) {
    for (int i = 0; i < kCallsPerBlock; ++i) timed(logpane::AppendLine, ours);
    for (int i = 0; i < kCallsPerBlock; ++i) timed(OneMessageAppend, fewest);
  }
  report.Add({"the program's append calls (5,000 lines logged)", Median(ours), Median(fewest), "ms",
              "ratio <= 1.15", "its one message sent bare"});
}

}  // namespace qxbench
