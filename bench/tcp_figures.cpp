/*
 * Measures the client's TCP channel from outside: lines go out through the player double, and the
 * log's line count, polled by message, tells when they have arrived. Each line figure has a
 * baseline taken on the same machine, a bare echo process for latency and timed pauses for the
 * burst. ConnectClient must come before the line measurements, which throw when a line does not
 * arrive. Idle CPU is read from the client's Linux process and has no baseline.
 */
#include "tcp_figures.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "clock.h"
#include "peer_names.h"
#include "player/player_contract.h"
#include "process_probe.h"
#include "program.h"
#include "stats.h"
#include "tcplink/pause.h"
#include "win32kit/bounded_send.h"
#include "win32kit/owners.h"

namespace qxbench {
namespace {

constexpr int kLatencyLines = 200;
constexpr int kBurstLines = 2000;
// Longer than the reader's pause after a line, so that each line finds it waiting.
constexpr DWORD kIdleGapMs = 25;
// Far above the roughly 20 seconds that 2,000 pauses of 10 ms take, so it ends only a wait that is
// stuck.
constexpr double kWaitLimitMs = 120000;

// A log that does not answer counts as 0 lines, so WaitForLines goes on polling until its
// deadline.
LRESULT LineCount(HWND log) { return win32kit::SendBounded(log, EM_GETLINECOUNT).value_or(0); }

// Waits until the log shows `lines` more lines than `before`; false on timeout.
bool WaitForLines(HWND log, LRESULT before, int lines, DWORD pollMs) {
  const double deadline = NowMs() + kWaitLimitMs;
  // Counting from `before` makes the result independent of what the log already holds.
  while (LineCount(log) < before + lines) {
    if (NowMs() > deadline) return false;
    // With 0 the loop polls without sleeping, for a figure as fine as one message's round trip; a
    // longer poll leaves the client more of the CPU.
    if (pollMs > 0) Sleep(pollMs);
  }
  return true;
}

// The echo peer's port, once it listens (it starts meanwhile); none after 5 s.
net::Socket ConnectToEcho() {
  // 100 attempts with 50 ms between them make the 5 seconds. Each attempt takes a new socket,
  // because one whose connect failed is not to be reused.
  for (int attempt = 0; attempt < 100; ++attempt) {
    net::Socket link(net::OpenTcpSocket());
    if (link && net::ConnectIpv4(link.Handle(), net::kLoopback, kEchoPort) == 0) return link;
    Sleep(50);
  }
  return {};
}

std::vector<double> EchoRoundTrips(const std::string& peerProgram) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION echo{};
  std::string commandLine = "\"" + peerProgram + "\" echo";
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &echo))
    throw std::runtime_error("cannot start the echo peer");
  const win32kit::Handle process(echo.hProcess), thread(echo.hThread);
  std::vector<double> samples;
  {
    // The inner block ends the link before the wait below. The echo process leaves its loop only
    // when its receive comes back short, so waiting with the link open would hold up both sides.
    playerdouble::PeerConnection link(ConnectToEcho());
    for (int i = 0; i < kLatencyLines && link; ++i) {
      const double start = NowMs();
      // A failure ends the series but keeps the samples so far. With none at all the median is 0,
      // which the report treats as no baseline.
      if (!link.Send(kEchoLine) || link.Receive(kEchoLine.size()) != kEchoLine) break;
      samples.push_back(NowMs() - start);
      Sleep(kIdleGapMs);
    }
  }
  WaitForSingleObject(process.Get(), 5000);
  return samples;
}

double ReaderPausesMs(int pauses) {
  // A sample of the reader's own pause stands for all of them.
  constexpr int kSamples = 100;
  std::vector<double> samples;
  for (int i = 0; i < kSamples; ++i) {
    const double start = NowMs();
    tcplink::Pause(10);
    samples.push_back(NowMs() - start);
  }
  // A pause asked for as 10 ms may take longer: a mean of 10.5 ms makes the baseline of 2,000
  // pauses 21,000 ms, not 20,000.
  return Mean(samples) * pauses;
}

}  // namespace

void ConnectClient(playerdouble::TcpPlayer& player, HWND clientWindow) {
  // The click is only posted, so this thread is free to accept while the client connects.
  Click(ClientControl(clientWindow, "TCPConnectButton"));
  if (!player.Accept()) throw std::runtime_error("the client did not connect");
}

void MeasureLineLatency(Report& report, playerdouble::TcpPlayer& player, HWND log,
                        const std::string& peerProgram) {
  std::vector<double> samples;
  for (int i = 0; i < kLatencyLines; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "Latency line %03d\r\n", i);
    // Read before the send; read after it, the count might already include the line, and the wait
    // would then run to its limit.
    const LRESULT before = LineCount(log);
    const double start = NowMs();
    if (!player.Send(line) || !WaitForLines(log, before, 1, 0))
      throw std::runtime_error("a line did not reach the log");
    samples.push_back(NowMs() - start);
    // Outside the timed span, as in EchoRoundTrips, so both series have the same gaps between
    // lines.
    Sleep(kIdleGapMs);
  }
  const std::vector<double> echo = EchoRoundTrips(peerProgram);
  report.Add({"TCP line latency, median", Median(samples), Median(echo), "ms", "ratio <= 2",
              "bare loopback echo"});
  report.Add({"TCP line latency, p95", Percentile(samples, 0.95), Percentile(echo, 0.95), "ms",
              "ratio <= 3", "bare loopback echo"});
}

void MeasureBurst(Report& report, playerdouble::TcpPlayer& player, HWND log,
                  const std::string& label) {
  std::string burst;
  for (int i = 0; i < kBurstLines; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "Burst line %07d\r\n", i);
    burst += line;
  }
  // Measured before the burst is sent, so that the client's work does not disturb the baseline.
  const double pauses = ReaderPausesMs(kBurstLines);
  const LRESULT before = LineCount(log);
  const double start = NowMs();
  // Polling every 5 ms adds about that much at the end, little beside a total of some 20 seconds.
  if (!player.Send(burst) || !WaitForLines(log, before, kBurstLines, 5))
    throw std::runtime_error("the burst did not reach the log");
  report.Add({"TCP burst of 2,000 lines, " + label, NowMs() - start, pauses, "ms", "ratio <= 1.05",
              "2,000 x 10 ms pause"});
}

void MeasureIdleCpu(Report& report, const LinuxProcess& client, double seconds,
                    const std::string& label) {
  const double cpuBefore = client.CpuMs();
  const double start = NowMs();
  Sleep(static_cast<DWORD>(seconds * 1000));
  // Divides by the time that really passed, since Sleep may overrun: 30 ms of CPU in 10,000 ms is
  // 0.3 percent.
  const double percent = 100 * (client.CpuMs() - cpuBefore) / (NowMs() - start);
  report.Add({"idle CPU, " + label, percent, 0, "% of a core", "value < 1", ""});
}

}  // namespace qxbench
