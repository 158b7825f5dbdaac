// Start-up and shutdown of the real program against a minimal Win32 window
// program of the bench's own, alternating, and the size of the .exe.
#pragma once

#include "bench_options.h"
#include "report.h"

namespace qxbench {

void MeasureStartUp(Report& report, const BenchOptions& options);
// Close with an open link that the player floods with lines.
void MeasureShutdownUnderFlood(Report& report, const BenchOptions& options);
void MeasureExecutable(Report& report, const BenchOptions& options);

}  // namespace qxbench
