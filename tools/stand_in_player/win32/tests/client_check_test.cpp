// The client check itself, run inside the test's process against a client
// double with one fault at a time: the double without a fault passes every
// check; each breach of the contract fails exactly the check that names it,
// and every other check passes; a client that hangs, dies or floods is graded
// too, the checks after its window stopped answering left ungraded. And with no client at all the
// check ends within its waits, every check skipped with its reason.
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

// A window that stopped answering: the reach check fails, and the window
// checks after it are not graded.
const std::vector<std::pair<CheckId, Verdict>> kWindowStopped = {
    {CheckId::NotificationsReach, Verdict::Fail},
    {CheckId::NotificationAtomsDeleted, Verdict::Skipped},
    {CheckId::NotificationAtomsDeletedOnce, Verdict::Skipped},
    {CheckId::NotificationAnswerTime, Verdict::Skipped},
    {CheckId::NotificationResult, Verdict::Skipped},
    {CheckId::UnknownCodesIgnored, Verdict::Skipped},
    {CheckId::OddNotifications, Verdict::Skipped},
};

const FaultCase kFaults[] = {
    {"None", Fault::None, {}, ""},
    {"PostedRegistration",
     Fault::PostedRegistration,
     // A posted registration does not wait, so nothing is sent meanwhile.
     {{CheckId::RegistrationSent, Verdict::Fail},
      {CheckId::RegistrationLetsNotificationsIn, Verdict::Skipped}},
     "registrations 1 and 2 posted"},
    {"WrongRegisterArgument",
     Fault::WrongRegisterArgument,
     {{CheckId::RegistrationArgument, Verdict::Fail}},
     "registration 1 had lParam 100"},
    {"BlockingRegistration",
     Fault::BlockingRegistration,
     {{CheckId::RegistrationLetsNotificationsIn, Verdict::Fail}},
     "during registration 1 the window did not answer a notification: error 1460"},
    {"KeepsAtomsOf1800",
     Fault::KeepsAtomsOf1800,
     {{CheckId::NotificationAtomsDeleted, Verdict::Fail}},
     "the atoms of code 1800 were still there when the send returned and the atoms of code 1800 "
     "were still there once the posted ones were handled"},
    {"DeletesAtomsTwice",
     Fault::DeletesAtomsTwice,
     {{CheckId::NotificationAtomsDeletedOnce, Verdict::Fail}},
     "the atoms of code 1100, 1200, 1600, 1700, 1800, 1900, 2000, 2100 and 2200 had lost the "
     "player's reference as well when the send returned"},
    {"DeletesUnknownAtoms",
     Fault::DeletesUnknownAtoms,
     {{CheckId::UnknownCodesIgnored, Verdict::Fail}},
     "the atom went after unknown code 999 with a fresh atom"},
    {"ComparesLow16Bits",
     Fault::ComparesLow16Bits,
     {{CheckId::UnknownCodesIgnored, Verdict::Fail}},
     "the atom went after wParam 0x10708 (code 1800 with bit 16 set) with a fresh atom and wParam "
     "0x80000708 (code 1800 with bit 31 set) with a fresh atom"},
    {"ReturnsOne",
     Fault::ReturnsOne,
     {{CheckId::NotificationResult, Verdict::Fail}},
     "code 1000 sent returned 1"},
    {"LfOnlyLines",
     Fault::LfOnlyLines,
     {{CheckId::LinesEndInCrLf, Verdict::Fail}},
     "\"5000 7\" ended by LF alone (0A) (3 of 3 lines)"},
    {"SendsTypedTwice",
     Fault::SendsTypedTwice,
     {{CheckId::TypedOnce, Verdict::Fail}},
     "2 lines came after the cue, the second \"5000 7\""},
    {"StopsReading",
     Fault::StopsReading,
     {{CheckId::KeepsReading, Verdict::Fail}},
     "did not go out within 2.0 s: the client stopped reading"},
    {"StopsReadingLate",
     Fault::StopsReadingLate,
     {{CheckId::KeepsReading, Verdict::Fail}},
     "did not go out within 2.0 s: the client stopped reading"},
    {"ClosesWithUnreadData",
     Fault::ClosesWithUnreadData,
     {{CheckId::EndsInOrder, Verdict::Fail}},
     "the connection ended in a reset"},
    {"NoCloseAfterPlayer",
     Fault::NoCloseAfterPlayer,
     {{CheckId::ClosesAfterPlayer, Verdict::Fail}},
     "the client's side was still open 5.0 s after the player had closed its own"},
    {"SeekPast300",
     Fault::SeekPast300,
     {{CheckId::SeekCommands, Verdict::Fail}},
     "\"5000 301\": the position is past 300"},
    // The first send goes unanswered; the window is sent nothing more, and
    // what it did before is not graded.
    {"WindowHangs", Fault::WindowHangs, kWindowStopped, "code 1000 sent: error 1460"},
    // The first notification (code 1000) is answered and ends the window.
    {"WindowDies", Fault::WindowDies, kWindowStopped, "code 1100 sent: error 1400"},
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
    if (!GetParam().notPassing.empty() && result.id == GetParam().notPassing.front().first) {
      EXPECT_NE(result.detail.find(GetParam().seen), std::string::npos) << ReportLine(result);
    }
    if (result.verdict == Verdict::Skipped && GetParam().fault != Fault::PostedRegistration) {
      // A check that a hang or a death leaves ungraded says where it stopped.
      EXPECT_NE(result.detail.find("not graded: the window stopped answering at code"),
                std::string::npos)
          << ReportLine(result);
    }
  }
  EXPECT_EQ(ExitCode(results), GetParam().notPassing.empty() ? 0 : 1);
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
