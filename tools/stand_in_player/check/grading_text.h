// The wording that the grading's verdicts share: verdicts, numbers, times
// and lists as the report writes them.
#pragma once

#include "stand_in_player/check/check_result.h"
#include "stand_in_player/check/cue.h"
#include "stand_in_player/check/session_facts.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stand_in::check::wording {

CheckResult Pass(CheckId id, std::string detail = {});
CheckResult Fail(CheckId id, std::string detail);
CheckResult Skipped(CheckId id, std::string why);

// 2000 as "2,000".
std::string Grouped(std::uint64_t number);
// A time in milliseconds as people read it: "0.4 ms", "91 ms", "1.4 s".
std::string Duration(double ms);
// "1", "1 and 2", "1, 2 and 3".
std::string Listed(const std::vector<std::string>& items);
// "0x1C0AB".
std::string Hex(std::uint64_t value);
// "<what> came within 30 s of the cue "<cue>"".
std::string NothingCame(const SessionFacts& facts, std::string_view what, Cue cue);

}  // namespace stand_in::check::wording
