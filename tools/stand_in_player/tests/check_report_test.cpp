/*
 * Pins the check report's three forms: the line per check, the closing summary with its exit code,
 * and the JSON. The tests build results by hand and compare whole strings, so a change to a
 * check's key, name or spacing shows up here.
 */
#include "stand_in_player/check/check_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stand_in::check {
namespace {

TEST(CheckReport, OneLinePerCheckWithItsKeyAFailNamingItsRule) {
  // The verdict is padded to nine columns so that the keys line up: PASS and FAIL get five spaces,
  // SKIPPED two. Only a failure carries the pointer to its rule.
  EXPECT_EQ(ReportLine({CheckId::RegistrationArgument, Verdict::Pass, "lParam 200"}),
            "PASS     [register-lparam] registration lParam is the contract's: lParam 200");
  EXPECT_EQ(ReportLine({CheckId::RegistrationArgument, Verdict::Fail, "lParam was 100"}),
            "FAIL     [register-lparam] registration lParam is the contract's: lParam was 100 (see "
            "docs/protocol.md, Rules for a client, register-lparam)");
  EXPECT_EQ(ReportLine({CheckId::Reconnect, Verdict::Skipped, "the client never connected"}),
            "SKIPPED  [reconnect] a reconnect works: the client never connected");
}

TEST(CheckReport, CountsAndExitCode) {
  struct Case {
    std::vector<Verdict> verdicts;
    const char* summary;
    int exitCode;
  };
  const Case cases[] = {
      {{Verdict::Pass, Verdict::Pass}, "2 passed, 0 failed, 0 skipped", 0},
      {{Verdict::Pass, Verdict::Fail}, "1 passed, 1 failed, 0 skipped", 1},
      // A skipped check vouches for nothing.
      {{Verdict::Pass, Verdict::Skipped}, "1 passed, 0 failed, 1 skipped", 1},
      {{Verdict::Skipped, Verdict::Skipped, Verdict::Fail}, "0 passed, 1 failed, 2 skipped", 1},
  };
  for (const Case& c : cases) {
    std::vector<CheckResult> results;
    // The same check is used for every verdict, since the counts and the exit code depend on the
    // verdicts alone.
    for (const Verdict verdict : c.verdicts) results.push_back({CheckId::Reconnect, verdict, ""});
    EXPECT_EQ(SummaryLine(results), c.summary);
    EXPECT_EQ(ExitCode(results), c.exitCode) << c.summary;
  }
}

TEST(CheckReport, JsonHoldsTheSameAndEscapesWhatTheClientSent) {
  const std::vector<CheckResult> results = {
      {CheckId::LinesEndInCrLf, Verdict::Fail, "\"a\\b\" ended by LF alone\t\x01\xE9"},
      {CheckId::Reconnect, Verdict::Pass, ""},
  };
  // Two results show the comma between entries and none after the last, and that an empty detail
  // is still written, as "".
  EXPECT_EQ(ReportJson(results),
            "{\n"
            "  \"checks\": [\n"
            "    {\"key\": \"line-end\", \"name\": \"command lines end in CR LF\", \"result\": "
            "\"FAIL\", \"detail\": \"\\\"a\\\\b\\\" ended by LF alone\\u0009\\u0001\\u00E9\"},\n"
            "    {\"key\": \"reconnect\", \"name\": \"a reconnect works\", \"result\": \"PASS\", "
            "\"detail\": \"\"}\n"
            "  ],\n"
            "  \"passed\": 1,\n"
            "  \"failed\": 1,\n"
            "  \"skipped\": 0\n"
            "}\n");
}

}  // namespace
}  // namespace stand_in::check
