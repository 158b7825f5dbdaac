// Figures of the log pane alone, in the bench's own process: a full repaint
// of rows that hold nothing but tabs, and the cost and memory of appends at a
// million lines.
#pragma once

#include "report.h"

namespace qxbench {

// The slowest full repaint of a log holding 30 lines of 16,382 tabs, as a
// player may send them, against the slowest of a log holding as many rows of
// plain letters, alternating.
void MeasureTabRepaint(Report& report, int repetitions);

// Lines 999,001-1,000,000 (of `lines`) against the first 1,000, each append
// with the messages it brings, and the memory the log took against its text.
void MeasureMillionLines(Report& report, long long lines);

}  // namespace qxbench
