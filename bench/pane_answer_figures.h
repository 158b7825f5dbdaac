// Figures of the log pane's answers at a long log, in the bench's own
// process: what a user, a screen reader or the program asks of the log when
// it holds a day of a flooding player's lines.
#pragma once

#include "report.h"

namespace qxbench {

// Fills a pane of the log's size with `lines` lines of 67 bytes, 1,000 at a
// time by EM_REPLACESEL, then times each question and change after the
// changes that make it count afresh: the slowest of `repetitions` samples of
// each, with the messages it brings (its paint among them).
void MeasurePaneAnswers(Report& report, long long lines, int repetitions);

}  // namespace qxbench
