/*
 * Starts and closes the client and a minimal window program in turn and reports the medians of
 * both, then reports the size of the executable. The minimal program gives the cost of any window
 * on this machine, so the ratio shows what the client adds. In the shutdown figure a second thread
 * keeps sending over the control link while this thread times the close.
 */
#include "lifecycle_figures.h"

#include <atomic>
#include <thread>
#include <vector>

#include "app/form_texts.h"
#include "peer_names.h"
#include "player/player_contract.h"
#include "program.h"
#include "stats.h"
#include "tcp_figures.h"

namespace qxbench {
namespace {

// Joins the two 32-bit halves of the size: 4294967296 is 2 to the power of 32. A low half of
// 1,572,864 with a high half of 0 gives 1,536 KiB. A file whose attributes cannot be read counts
// as 0.
double FileKilobytes(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<double>(data.nFileSizeHigh) * 4294967296.0 + data.nFileSizeLow) / 1024.0;
}

}  // namespace

void MeasureStartUp(Report& report, const BenchOptions& options) {
  std::vector<double> client, minimal;
  // The first round warms the caches of both; it is not counted.
  for (int round = 0; round <= options.repetitions; ++round) {
    RunningProgram bare(Quoted(options.peer) + " window", kMinimalWindowCaption);
    if (round > 0) minimal.push_back(bare.StartUpMs());
    // Closed before the client starts, so that the two do not run side by side while one is timed.
    bare.CloseMs();
    RunningProgram real(Quoted(options.client), app::MAIN_WINDOW_CAPTION);
    if (round > 0) client.push_back(real.StartUpMs());
    real.CloseMs();
  }
  report.Add({"start-up to a window that answers", Median(client), Median(minimal), "ms",
              "ratio <= 1.5", "minimal window program"});
}

void MeasureShutdownUnderFlood(Report& report, const BenchOptions& options) {
  std::vector<double> client, minimal;
  for (int round = 0; round < options.repetitions; ++round) {
    {
      RunningProgram bare(Quoted(options.peer) + " window", kMinimalWindowCaption);
      minimal.push_back(bare.CloseMs());
    }
    RunningProgram real(Quoted(options.client), app::MAIN_WINDOW_CAPTION);
    playerdouble::TcpPlayer tcpPlayer(player::TCP_CONTROL_PORT);
    ConnectClient(tcpPlayer, real.Window());
    std::atomic<bool> stop{false};
    // Waits once the client's buffers are full, until told to stop; fails once
    // the client is gone.
    std::thread flood([&] {
      // With CR LF a line is 66 bytes, so a batch of 100 lines is 6,600 bytes.
      const std::string lines(64, 'F');
      std::string batch;
      for (int i = 0; i < 100; ++i) batch += lines + "\r\n";
      while (!stop && tcpPlayer.SendUnless(batch, stop)) {
      }
    });
    // Gives the flood time to build up before the close is timed.
    Sleep(300);
    client.push_back(real.CloseMs());
    // Set after the close has been timed, so the flood lasts through it. The join must come before
    // the end of the round, because the thread uses the link and the flag by reference.
    stop = true;
    flood.join();
  }
  report.Add({"shutdown with an open link under a flood", Median(client), Median(minimal), "ms",
              "ratio <= 5", "minimal window program's close"});
}

void MeasureExecutable(Report& report, const BenchOptions& options) {
  report.Add(
      {".exe as built (with debug information)", FileKilobytes(options.client), 0, "KiB", "-", ""});
  if (!options.strippedClient.empty())
    report.Add({".exe stripped, as a release ships it", FileKilobytes(options.strippedClient), 0,
                "KiB", "value < 1024", ""});
  // The default of -1 means that no count was given, and the figure is left out; 0 is a real count
  // and meets the target.
  if (options.foreignImports >= 0)
    report.Add({".exe imports outside the system DLLs", static_cast<double>(options.foreignImports),
                0, "DLLs", "value = 0", ""});
}

}  // namespace qxbench
