// The rules of a client check: the facts of a session in, one verdict per
// check out, each FAIL saying what was seen against what the contract says.
#pragma once

#include "stand_in_player/check/check_result.h"
#include "stand_in_player/check/session_facts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stand_in::check {

// One result per check, in the order of CheckId.
std::vector<CheckResult> Grade(const SessionFacts& facts);
// The checks of each side, in that order: the registrations and
// notifications, then the TCP link and the commands.
std::vector<CheckResult> GradeWindowSide(const SessionFacts& facts);
std::vector<CheckResult> GradeTcpSide(const SessionFacts& facts);

// Why `text` is not a seek command ("5000 " and a position from 0 to 300 in
// decimal, without leading zeros); nothing when it is one.
std::optional<std::string> SeekFault(std::string_view text);

}  // namespace stand_in::check
