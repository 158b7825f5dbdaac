// qxbench: plays the player against the real program under Wine and prints
// every figure beside the baseline measured in the same run and its target.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <vector>

#include "app/form_texts.h"
#include "append_calls_figure.h"
#include "bench_options.h"
#include "lifecycle_figures.h"
#include "notification_figures.h"
#include "pane_answer_figures.h"
#include "pane_figures.h"
#include "peer_names.h"
#include "player_window.h"
#include "process_probe.h"
#include "program.h"
#include "report.h"
#include "tcp_figures.h"
#include "win32kit/bounded_send.h"

namespace qxbench {
namespace {

// One client session, in an order that keeps each figure's conditions: idle
// figures before any traffic, the first 1,000 lines first in the log.
void MeasureSession(Report& report, const BenchOptions& options) {
  // The minimal window stays open for the whole session, because both the first and the last lines
  // are timed against messages sent to it.
  RunningProgram bare(Quoted(options.peer) + " window", kMinimalWindowCaption);
  RunningProgram client(Quoted(options.client), app::MAIN_WINDOW_CAPTION);
  HWND log = ClientControl(client.Window(), "MSGMemo");
  playerdouble::PlayerWindow player;
  NotificationFeed feed(RegisterClient(player, client.Window()));

  const LinuxProcess clientOnLinux(options.client);
  MeasureIdleCpu(report, clientOnLinux, options.idleSeconds, "unconnected");
  // Read before the first notification, so that the growth taken later covers what the logged
  // lines added.
  const double memoryAtRest = clientOnLinux.AnonymousMegabytes();
  const std::vector<double> firstLines = MeasureNotificationCost(report, feed, bare.Window());

  // The control link comes after the unconnected idle figure and the first 1,000 lines, which
  // would otherwise be measured with a link open. The connected idle figure follows at once,
  // before the TCP lines.
  playerdouble::TcpPlayer tcpPlayer(player::TCP_CONTROL_PORT);
  ConnectClient(tcpPlayer, client.Window());
  MeasureIdleCpu(report, clientOnLinux, options.idleSeconds, "connected");
  MeasureLineLatency(report, tcpPlayer, log, options.peer);
  MeasureBurst(report, tcpPlayer, log, "at the start");
  // "Connected" and the TCP lines.
  constexpr long long kTcpLines = 1 + 200 + 2000;

  // The feed counts just its own lines, so the TCP lines are passed in separately. With the 1,000
  // lines already timed, the fill starts from 1,000 + 2,201 = 3,201 logged lines.
  MeasureGrowth(report, feed, firstLines, kTcpLines, options, bare.Window());
  // Memory and text length are both read before the closing burst, so they describe the same log.
  const double memoryGrowth = clientOnLinux.AnonymousMegabytes() - memoryAtRest;
  const auto textBytes = win32kit::SendBounded(log, WM_GETTEXTLENGTH).value_or(0);
  report.Add({"memory growth against the log's text", memoryGrowth, textBytes / 1048576.0, "MB",
              "ratio <= 3", "text size"});
  MeasureBurst(report, tcpPlayer, log, "at the end");
}

// Runs the pane figures in this process first, then, unless --pane-only was given, the figures
// that start the client. The exit code tells whether the run finished and the JSON was written; a
// figure that misses its target does not change it.
int Run(int argc, char** argv) {
  const BenchOptions options = ParseOptions(argc, argv);
  Report report;
  MeasureAppendCalls(report, options.repetitions);
  MeasureTabRepaint(report, options.repetitions);
  MeasureMillionLines(report, options.paneLines);
  MeasurePaneAnswers(report, options.paneLines, options.repetitions);
  if (!options.paneOnly) {
    MeasureSession(report, options);
    MeasureStartUp(report, options);
    MeasureShutdownUnderFlood(report, options);
    MeasureExecutable(report, options);
  }
  // The table is printed before the JSON is tried, so a file that cannot be written does not cost
  // the results of a long run.
  report.PrintTable();
  if (!options.json.empty() && !report.WriteJson(options.json)) {
    std::fprintf(stderr, "cannot write %s\n", options.json.c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace qxbench

// Exceptions from bad options or from a failed measurement end here as one line on stderr and exit
// code 1. The table is not printed then, since Run is left before it gets there.
int main(int argc, char** argv) {
  try {
    return qxbench::Run(argc, argv);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "qxbench: %s\n", failure.what());
    return 1;
  }
}
