// The report of a client check: one line per check, a summary line, the same
// as JSON for scripts, and the exit code.
#pragma once

#include "stand_in_player/check/check_result.h"

#include <string>
#include <vector>

namespace stand_in::check {

// "PASS     name: detail", "FAIL     name: detail (see docs/protocol.md,
// Section)" or "SKIPPED  name: why".
std::string ReportLine(const CheckResult& result);

// "N passed, N failed, N skipped".
std::string SummaryLine(const std::vector<CheckResult>& results);

// The results as one JSON object: "checks", each with "name", "result",
// "detail" and "section", then the three counts.
std::string ReportJson(const std::vector<CheckResult>& results);

// 0 when every check passed; 1 when one failed or was skipped, since a
// skipped check vouches for nothing (with no client at all every check is
// skipped).
int ExitCode(const std::vector<CheckResult>& results);

}  // namespace stand_in::check
