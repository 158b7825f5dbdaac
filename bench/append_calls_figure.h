// The program's own calls around an append against the fewest calls that
// append to the same log pane: tells whether the cost is ours or the
// control's. Runs in the bench's own process on a control made as the log is.
#pragma once

#include "report.h"

namespace qxbench {

void MeasureAppendCalls(Report& report, int repetitions);

}  // namespace qxbench
