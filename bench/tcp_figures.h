// Figures of the TCP control channel, with the bench as the player's listener.
#pragma once

#include <windows.h>

#include <string>

#include "player_double/tcp_peer.h"
#include "process_probe.h"
#include "report.h"

namespace qxbench {

// Clicks "TCP Connect" in the client and takes its connection on the player's
// port; throws if none comes.
void ConnectClient(playerdouble::TcpPlayer& player, HWND clientWindow);

// Median and 95th percentile of 200 lines sent one at a time on an idle link,
// from the send to the line standing in the log, against a bare loopback echo
// between two Wine processes. Adds 200 lines to the log.
void MeasureLineLatency(Report& report, playerdouble::TcpPlayer& player, HWND log,
                        const std::string& peerProgram);

// 2,000 lines sent at once, until the last stands in the log, against 2,000
// of the reader's 10 ms pauses as measured here. Adds 2,000 lines.
void MeasureBurst(Report& report, playerdouble::TcpPlayer& player, HWND log,
                  const std::string& label);

// CPU of the client while nothing happens, in percent of one core.
void MeasureIdleCpu(Report& report, const LinuxProcess& client, double seconds,
                    const std::string& label);

}  // namespace qxbench
