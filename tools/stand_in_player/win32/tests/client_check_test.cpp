// The client check itself, run inside the test's process against a client
// double with one fault at a time: each breach of the contract fails exactly
// the check that names it, and every other check passes; a client that hangs,
// dies or floods is graded too. And with no client at all the check ends
// within its waits, every check skipped with its reason.
#include "stand_in_player/check/check_report.h"
#include "stand_in_player/check/grading.h"
#include "stand_in_player/win32/check/client_check.h"
#include "stand_in_player/win32/tests/client_double.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace stand_in_testing {
namespace {

using namespace stand_in::check;
using namespace std::chrono_literals;

struct FaultCase {
  const char* name;
  Fault fault;
  // The checks that do not pass; every other one does.
  std::vector<std::pair<CheckId, Verdict>> notPassing;
  // What the first of them says it saw, in part.
  std::string seen;
};

const FaultCase kFaults[] = {
    {"PostedRegistration",
     Fault::PostedRegistration,
     {{CheckId::RegistrationSent, Verdict::Fail}},
     "registrations 1 and 2 posted"},
    {"WrongRegisterArgument",
     Fault::WrongRegisterArgument,
     {{CheckId::RegistrationArgument, Verdict::Fail}},
     "registration 1 had lParam 100"},
    {"KeepsAtomsOf1800",
     Fault::KeepsAtomsOf1800,
     {{CheckId::NotificationAtomsDeleted, Verdict::Fail}},
     "the atoms of code 1800 were still there when the send returned and the atoms of code 1800 "
     "were still there 1 s after the post"},
    {"LfOnlyLines",
     Fault::LfOnlyLines,
     {{CheckId::LinesEndInCrLf, Verdict::Fail}},
     "\"5000 7\" ended by LF alone (0A) (3 of 3 lines)"},
    {"StopsReading",
     Fault::StopsReading,
     {{CheckId::KeepsReading, Verdict::Fail}},
     "did not go out within 1 s: the client stopped reading"},
    {"NoCloseAfterPlayer",
     Fault::NoCloseAfterPlayer,
     {{CheckId::ClosesAfterPlayer, Verdict::Fail}},
     "the client's side was still open 5 s after the player had closed its own"},
    {"SeekPast300",
     Fault::SeekPast300,
     {{CheckId::SeekCommands, Verdict::Fail}},
     "\"5000 301\": the position is past 300"},
    // The first send goes unanswered, the posted atoms stay, and the window is
    // sent nothing more.
    {"WindowHangs",
     Fault::WindowHangs,
     {{CheckId::NotificationsReach, Verdict::Fail},
      {CheckId::NotificationAtomsDeleted, Verdict::Fail},
      {CheckId::NotificationAnswerTime, Verdict::Fail},
      {CheckId::OddNotifications, Verdict::Fail}},
     "code 1000 sent: error 1460"},
    // The first notification (code 1000, which holds no atom) is answered and
    // ends the window; nothing after it reaches a window that is gone, so no
    // atom comes to be deleted.
    {"WindowDies",
     Fault::WindowDies,
     {{CheckId::NotificationsReach, Verdict::Fail},
      {CheckId::NotificationAtomsDeleted, Verdict::Skipped},
      {CheckId::OddNotifications, Verdict::Fail}},
     "code 1100 sent: error 1400"},
    // The megabyte and the typed command are one line.
    {"FloodsOneLine",
     Fault::FloodsOneLine,
     {{CheckId::LineLength, Verdict::Fail}, {CheckId::TypedCommand, Verdict::Fail}},
     "the longest line held 1,048,582 bytes"},
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FaultyClient : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultyClient, FailsTheChecksThatNameTheFaultAndPassesTheRest) {
  ClientDouble client(GetParam().fault);
  // The double answers each cue at once: the wait is only a bound.
  ClientCheck check({20s});
  const SessionFacts facts =
      check.Run({[&](Cue cue) { client.Act(cue); }, [](const std::string&) {}});
  const std::vector<CheckResult> results = Grade(facts);
  for (const CheckResult& result : results) {
    Verdict expected = Verdict::Pass;
    for (const auto& [id, verdict] : GetParam().notPassing) {
      if (id == result.id) expected = verdict;
    }
    EXPECT_EQ(result.verdict, expected) << ReportLine(result);
    if (result.id == GetParam().notPassing.front().first) {
      EXPECT_NE(result.detail.find(GetParam().seen), std::string::npos) << ReportLine(result);
    }
  }
  EXPECT_EQ(ExitCode(results), 1);
}

INSTANTIATE_TEST_SUITE_P(ClientCheck, FaultyClient, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ClientCheck, WithNoClientEndsWithinItsWaitsEveryCheckSkipped) {
  ClientCheck check({200ms});
  std::vector<Cue> cues;
  const auto start = std::chrono::steady_clock::now();
  const SessionFacts facts =
      check.Run({[&](Cue cue) { cues.push_back(cue); }, [](const std::string&) {}});
  // Two cues are given, and nothing comes for either.
  EXPECT_EQ(cues, (std::vector<Cue>{Cue::Register, Cue::Connect}));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  const std::vector<CheckResult> results = Grade(facts);
  for (const CheckResult& result : results) {
    EXPECT_EQ(result.verdict, Verdict::Skipped) << ReportLine(result);
    EXPECT_FALSE(result.detail.empty()) << ReportLine(result);
  }
  EXPECT_EQ(ExitCode(results), 1);
}

}  // namespace
}  // namespace stand_in_testing
