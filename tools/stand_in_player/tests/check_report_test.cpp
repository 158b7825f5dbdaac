#include "stand_in_player/check/check_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stand_in::check {
namespace {

TEST(CheckReport, OneLinePerCheckAFailNamingItsSection) {
  EXPECT_EQ(ReportLine({CheckId::RegistrationArgument, Verdict::Pass, ""}),
            "PASS     registration lParam is 200");
  EXPECT_EQ(ReportLine({CheckId::LineLength, Verdict::Pass, "the longest line held 8 bytes"}),
            "PASS     no command line is longer than 16,384 bytes: the longest line held 8 bytes");
  EXPECT_EQ(ReportLine({CheckId::RegistrationArgument, Verdict::Fail, "lParam was 100"}),
            "FAIL     registration lParam is 200: lParam was 100 (see docs/protocol.md, "
            "Registration)");
  EXPECT_EQ(ReportLine({CheckId::Reconnect, Verdict::Skipped, "the client never connected"}),
            "SKIPPED  a reconnect works: the client never connected");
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
  EXPECT_EQ(ReportJson(results),
            "{\n"
            "  \"checks\": [\n"
            "    {\"name\": \"command lines end in CR LF\", \"result\": \"FAIL\", \"detail\": "
            "\"\\\"a\\\\b\\\" ended by LF alone\\u0009\\u0001\\u00E9\", \"section\": \"Line "
            "framing\"},\n"
            "    {\"name\": \"a reconnect works\", \"result\": \"PASS\", \"detail\": \"\", "
            "\"section\": \"Connecting and reading lines\"}\n"
            "  ],\n"
            "  \"passed\": 1,\n"
            "  \"failed\": 1,\n"
            "  \"skipped\": 0\n"
            "}\n");
}

}  // namespace
}  // namespace stand_in::check
