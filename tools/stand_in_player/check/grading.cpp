/*
 * Joins the window side's verdicts and the TCP side's, in that order, into one list.
 */
#include "stand_in_player/check/grading.h"

namespace stand_in::check {

std::vector<CheckResult> Grade(const SessionFacts& facts) {
  std::vector<CheckResult> results = GradeWindowSide(facts);
  for (CheckResult& result : GradeTcpSide(facts)) results.push_back(std::move(result));
  return results;
}

}  // namespace stand_in::check
