/*
 * Checks how the recorded facts of a client session become verdicts, and what each verdict says.
 * GoodSession builds facts that pass every check; the table test then spoils one thing at a time,
 * grades the whole session again and expects only the named check to change. A check whose step
 * never took place is Skipped rather than failed. Two further tests cover a window that stops
 * answering partway, and the rules for the text of a seek command. The cases pick notifications by
 * index, so they depend on the order in which GoodSession adds them.
 */
#include "stand_in_player/check/grading.h"

#include "stand_in_player/check/check_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace stand_in::check {
namespace {

// The length is read before the text is moved from. It is a separate member because it may exceed
// the text kept, as in the line length cases, which fill in a Command by hand.
Command Line(std::string text, LineEnd end = LineEnd::CrLf) {
  const std::size_t length = text.size();
  return {std::move(text), length, end};
}

// A session in which the client kept every rule.
SessionFacts GoodSession() {
  // Each step that a check relies on is marked Came here; with another StepEnd the check that
  // needs the step is Skipped, as the cases below show.
  SessionFacts facts;
  // This is the number that comes back in details such as "no second registration came within 30
  // s".
  facts.waitSeconds = 30;
  const Registration registration{Arrival::Sent,        0xC0AB, 200, "My client",
                                  CaptionWindow::Found, ""};
  // Both registrations are equal, so a case can spoil either one and the detail must tell by
  // position which it was: index 0 is registration 1, index 1 is registration 2.
  facts.registrations = {registration, registration};
  facts.secondRegistration = StepEnd::Came;
  facts.notified = StepEnd::Came;
  // The sent notifications come first, then the posted ones, each in the order 1000, 1100, 1800.
  // Index 2 is therefore 1800 sent, 4 is 1100 posted and 5 is 1800 posted; changing this order
  // breaks the cases that use those indexes.
  for (const bool posted : {false, true}) {
    for (const std::int32_t code : {1000, 1100, 1800}) {
      Notification notification;
      notification.code = code;
      notification.posted = posted;
      // Codes 1100 and 1800 carry an atom and 1000 does not, so the details about atoms name only
      // the first two.
      notification.atom = code != 1000;
      // The sent ones take 1.0, 1.1 and 1.8 ms. When a case raises the first to 1500 ms, the
      // sorted times are 1.1, 1.8 and 1500, which gives the median of 1.8 ms it expects. The zeros
      // of the posted ones must stay out of that median, or it would be lower.
      notification.answerMs = posted ? 0 : code / 1000.0;
      facts.notifications.codes.push_back(notification);
    }
  }
  // The names are quoted in the details. The second value is 1000 (0x3E8) with the top bit set, so
  // a client that compares only the low bits would take it for a code it knows.
  facts.notifications.probes = {{"unknown code 999", "", true, false},
                                {"wParam 0x800003E8", "", true, false}};
  facts.connected = StepEnd::Came;
  // The first part of the address is the highest byte: 0x7F here is 127, and the 0x0A of the case
  // from elsewhere is reported as 10.
  facts.peer = {0x7F000001, 50123};
  facts.typed = StepEnd::Came;
  facts.typedCommands = {Line("5000 7")};
  facts.seek = StepEnd::Came;
  facts.seekCommands = {Line("5000 0"), Line("5000 300")};
  // This list holds the lines of the whole session, typed and seek commands alike. One more line
  // makes 4 here and 3 among the seek commands, the totals that the details quote.
  facts.commands = {Line("5000 7"), Line("5000 0"), Line("5000 300")};
  facts.burst = StepEnd::Came;
  // The first two numbers are the lines that went out whole and their bytes; the cases for a
  // broken burst replace the whole set.
  facts.burstFacts = {2000, 1646801, 91, 1400, Burst::Stop::None, 0};
  facts.disconnected = StepEnd::Came;
  facts.reconnected = StepEnd::Came;
  facts.closed = StepEnd::Came;
  facts.clientClosed = true;
  facts.closeMs = 24;
  return facts;
}

TEST(Grading, ASessionThatKeepsEveryRulePassesEveryCheckInOrder) {
  const std::vector<CheckResult> results = Grade(GoodSession());
  // A wrong count ends the test here, before the loop compares positions with ids.
  ASSERT_EQ(results.size(), kChecks.size());
  for (std::size_t i = 0; i < results.size(); ++i) {
    // Results must come in the order of the CheckId values, which also shows that no check is
    // missing or given twice.
    EXPECT_EQ(results[i].id, static_cast<CheckId>(i));
    EXPECT_EQ(results[i].verdict, Verdict::Pass) << ReportLine(results[i]);
  }
}

// Each case changes the good session in one way; the check it names gets the
// verdict and says what was seen, and every other check still passes, but
// for one that the same change takes away.
TEST(Grading, EachBreachFailsItsCheckSayingWhatWasSeen) {
  struct Case {
    const char* name;
    std::function<void(SessionFacts&)> change;
    CheckId id;
    Verdict verdict;
    std::string detail;  // a part of the detail
    // A second check that may change along with the first, for cases where one missing step leaves
    // two checks without facts. Its result is not looked at.
    std::optional<CheckId> alsoChanged = std::nullopt;
  };
  // Makes a change that adds one line to both the session's lines and the seek commands. The inner
  // lambda must copy the text and the end, since both are gone once the outer one returns. "5000
  // 9" is a valid seek, so with a bad end only the line end check fails; "5000 301" ends properly,
  // so only the seek check does.
  const auto line = [](std::string text, LineEnd end = LineEnd::CrLf) {
    return [=](SessionFacts& f) {
      f.commands.push_back(Line(text, end));
      f.seekCommands.push_back(Line(text, end));
    };
  };
  // The details are fragments to be found within the full text, so a case pins only the wording
  // that matters to it. Times and counts in them follow from the facts, such as 1500 ms shown as
  // 1.5 s.
  const Case cases[] = {
      {"a posted registration",
       [](SessionFacts& f) { f.registrations[1].arrival = Arrival::Posted; },
       CheckId::RegistrationSent, Verdict::Fail,
       "registration 2 posted; the registration goes by SendMessage"},
      {"registrations sent without waiting",
       [](SessionFacts& f) {
         // Both are changed so that the detail has to join them in one plural phrase,
         // "registrations 1 and 2", instead of reporting each alone.
         for (auto& r : f.registrations) r.arrival = Arrival::SentWithoutWaiting;
       },
       CheckId::RegistrationSent, Verdict::Fail,
       "registrations 1 and 2 sent without waiting (SendNotifyMessage or SendMessageCallback)"},
      {"a caption of no window",
       [](SessionFacts& f) { f.registrations[0].window = CaptionWindow::Missing; },
       CheckId::RegistrationCaption, Verdict::Fail,
       "registration 1: the atom held \"My client\", the caption of no top-level window"},
      {"the player's own title",
       [](SessionFacts& f) {
         // Grading goes by the window member and quotes the caption, so both are set to agree with
         // each other.
         f.registrations[0].caption = "Tesk Player";
         f.registrations[0].window = CaptionWindow::Player;
       },
       CheckId::RegistrationCaption, Verdict::Fail, "\"Tesk Player\", the player's own title"},
      {"no atom in wParam",
       [](SessionFacts& f) {
         // Without an atom there is no caption to read, so it is emptied too. The detail then
         // gives the value of wParam instead of a caption.
         f.registrations[0].wParam = 0;
         f.registrations[0].caption.clear();
       },
       CheckId::RegistrationCaption, Verdict::Fail,
       "wParam 0x0 named no atom (an atom holds 1 to 255 characters"},
      {"a caption outside the code page",
       [](SessionFacts& f) {
         // The explanation of '?' is expected where a caption that holds one matches no window, so
         // the case needs both changes.
         f.registrations[0].caption = "Caf? player";
         f.registrations[0].window = CaptionWindow::Missing;
       },
       CheckId::RegistrationCaption, Verdict::Fail,
       "(a '?' stands for a character outside the ANSI code page"},
      {"high bits in wParam", [](SessionFacts& f) { f.registrations[1].wParam = 0x1C0AB; },
       CheckId::RegistrationCaption, Verdict::Fail,
       "registration 2: wParam 0x1C0AB has bits above bit 15 set"},
      {"a wrong lParam", [](SessionFacts& f) { f.registrations[1].lParam = 100; },
       CheckId::RegistrationArgument, Verdict::Fail,
       "registration 2 had lParam 100; the contract says 200"},
      {"a notification unanswered during a registration",
       [](SessionFacts& f) { f.registrations[1].meanwhile = "error 1460 (timed out)"; },
       CheckId::RegistrationLetsNotificationsIn, Verdict::Fail,
       "during registration 2 the window did not answer a notification: error 1460 (timed "
       "out); the registration's send must let messages sent to the client through"},
      {"no second registration",
       [](SessionFacts& f) {
         // The second entry goes as well, to keep the facts consistent with a step that never
         // came. The other registration checks must still pass on the one that remains.
         f.secondRegistration = StepEnd::NothingCame;
         f.registrations.pop_back();
       },
       CheckId::SecondRegistration, Verdict::Skipped,
       "no second registration came within 30 s of the cue \"click your register button "
       "again\""},
      {"a notification that did not reach the window",
       [](SessionFacts& f) { f.notifications.codes[5].failure = "error 1400 (window gone)"; },
       CheckId::NotificationsReach, Verdict::Fail, "code 1800 posted: error 1400 (window gone)"},
      {"atoms left, sent and posted",
       [](SessionFacts& f) {
         // Indexes 1 and 2 are 1100 and 1800 sent, and 5 is 1800 posted. The detail must keep the
         // two groups apart, because sent atoms are judged when the send returns and posted ones
         // once they are handled.
         f.notifications.codes[1].atomLeft = true;
         f.notifications.codes[2].atomLeft = true;
         f.notifications.codes[5].atomLeft = true;
       },
       CheckId::NotificationAtomsDeleted, Verdict::Fail,
       "the atoms of code 1100 and 1800 were still there when the send returned and the atoms "
       "of code 1800 were still there once the posted ones were handled"},
      {"an atom deleted twice",
       [](SessionFacts& f) { f.notifications.codes[4].atomDeletedTwice = true; },
       CheckId::NotificationAtomsDeletedOnce, Verdict::Fail,
       "the atoms of code 1100 had lost the player's reference as well once the posted ones were "
       "handled; the client deletes each atom once"},
      {"a result of 1", [](SessionFacts& f) { f.notifications.codes[2].result = 1; },
       CheckId::NotificationResult, Verdict::Fail,
       "code 1800 sent returned 1; a client returns 0 from every notification"},
      {"an unknown code's atom deleted",
       [](SessionFacts& f) { f.notifications.probes[0].atomDeleted = true; },
       CheckId::UnknownCodesIgnored, Verdict::Fail,
       "the atom went after unknown code 999; a client compares all 32 bits of wParam"},
      {"a slow answer", [](SessionFacts& f) { f.notifications.codes[0].answerMs = 1500; },
       CheckId::NotificationAnswerTime, Verdict::Fail,
       "median 1.8 ms, worst 1.5 s (code 1000); the player waits for each sent notification, at "
       "most 1.0 s"},
      {"a probe without answer",
       [](SessionFacts& f) { f.notifications.probes[1].failure = "error 1400 (window gone)"; },
       CheckId::OddNotifications, Verdict::Fail,
       "after wParam 0x800003E8 the window did not answer: error 1400 (window gone)"},
      {"a connection from elsewhere", [](SessionFacts& f) { f.peer.address = 0x0A000005; },
       CheckId::LoopbackConnection, Verdict::Fail,
       "from 10.0.0.5 port 50123, an address that is not the loopback"},
      {"LF alone", line("5000 9", LineEnd::LfAlone), CheckId::LinesEndInCrLf, Verdict::Fail,
       "\"5000 9\" ended by LF alone (0A) (1 of 4 lines); every line ends in CR LF (0D 0A)"},
      {"CR alone", line("5000 9", LineEnd::CrAlone), CheckId::LinesEndInCrLf, Verdict::Fail,
       "\"5000 9\" ended by CR alone (0D)"},
      {"no end before the close", line("5000 9", LineEnd::NoneBeforeClose), CheckId::LinesEndInCrLf,
       Verdict::Fail, "\"5000 9\" had no line end before the connection closed"},
      {"a line of 65,537 bytes",
       [](SessionFacts& f) {
         // The stored text is short, so the check can fail only if it goes by the length member.
         // One byte past 65,536 is the smallest length that fails.
         f.commands.push_back({"5000 1", 65537, LineEnd::CrLf});
       },
       CheckId::LineLength, Verdict::Fail,
       "the longest line held 65,537 bytes (\"5000 1\"); the player takes 65,536 bytes at most"},
      {"a line of 65,536 bytes",
       [](SessionFacts& f) {
         // Exactly the limit still passes. The case names a Pass so that the detail, with its
         // reported length, is checked too.
         f.commands.push_back({"5000 1", 65536, LineEnd::CrLf});
       },
       CheckId::LineLength, Verdict::Pass, "the longest line held 65,536 bytes"},
      {"a burst that stopped",
       [](SessionFacts& f) {
         f.burstFacts = {17, 281096, 1000, 1100, Burst::Stop::SendBlocked};
       },
       CheckId::KeepsReading, Verdict::Fail,
       "line 18 of the burst, after 281,096 bytes, did not go out within 2.0 s: the client stopped "
       "reading"},
      {"a close during the burst",
       [](SessionFacts& f) {
         f.burstFacts = {56, 900000, 20, 600, Burst::Stop::ClientClosed};
       },
       CheckId::KeepsReading, Verdict::Fail,
       "the client closed the connection before line 57 of the burst"},
      {"a close before the burst", [](SessionFacts& f) { f.burst = StepEnd::NoConnection; },
       CheckId::KeepsReading, Verdict::Skipped,
       "the client had closed its connection before the burst"},
      {"a reset at the disconnect", [](SessionFacts& f) { f.disconnectReset = true; },
       CheckId::EndsInOrder, Verdict::Fail, "the connection ended in a reset"},
      {"no close at the disconnect", [](SessionFacts& f) { f.disconnected = StepEnd::NothingCame; },
       CheckId::EndsInOrder, Verdict::Skipped,
       "no close of the connection came within 30 s of the cue \"disconnect\""},
      {"no close after the player's", [](SessionFacts& f) { f.clientClosed = false; },
       CheckId::ClosesAfterPlayer, Verdict::Fail,
       "the client's side was still open 5.0 s after the player had closed its own"},
      {"no reconnect",
       [](SessionFacts& f) {
         // Without a new connection the player has nothing to close, so the check on the client's
         // close loses its facts as well and is named as the second one to change.
         f.reconnected = StepEnd::NothingCame;
         f.closed = StepEnd::NoConnection;
       },
       CheckId::Reconnect, Verdict::Skipped,
       "no connection came within 30 s of the cue \"connect by TCP again\"",
       CheckId::ClosesAfterPlayer},
      {"a typed command changed", [](SessionFacts& f) { f.typedCommands = {Line("5000  7")}; },
       CheckId::TypedCommand, Verdict::Fail,
       "the first line after the cue was \"5000  7\"; the text box's text goes out as it is: "
       "\"5000 7\""},
      {"a typed command sent twice",
       [](SessionFacts& f) { f.typedCommands.push_back(Line("5000 7")); }, CheckId::TypedOnce,
       Verdict::Fail,
       "2 lines came after the cue, the second \"5000 7\"; one Enter sends the text box's text "
       "once"},
      {"a typed command without a line end",
       [](SessionFacts& f) {
         // Bytes without a line end make no command, so the list is emptied. Neither the text nor
         // the number of typed lines can then be judged, hence the second check.
         f.typed = StepEnd::Unfinished;
         f.typedCommands.clear();
       },
       CheckId::TypedCommand, Verdict::Skipped,
       "bytes came after the cue \"type 5000 7 and press Enter\", but no line end after them",
       CheckId::TypedOnce},
      {"a close before the typed command", [](SessionFacts& f) { f.typed = StepEnd::NoConnection; },
       CheckId::TypedCommand, Verdict::Skipped,
       "the client had closed its connection before the cue \"type 5000 7 and press Enter\"",
       CheckId::TypedOnce},
      {"a seek past 300", line("5000 301"), CheckId::SeekCommands, Verdict::Fail,
       "\"5000 301\": the position is past 300 (1 of 3 commands); a seek command is \"5000 \""},
      {"no seek command", [](SessionFacts& f) { f.seek = StepEnd::NothingCame; },
       CheckId::SeekCommands, Verdict::Skipped,
       "no command line came within 30 s of the cue \"move the seek bar\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh good session, so changes do not add up from one case to the
    // next.
    SessionFacts facts = GoodSession();
    c.change(facts);
    for (const CheckResult& result : Grade(facts)) {
      // An empty alsoChanged equals no id, so in cases that leave it out nothing is passed over.
      if (result.id == c.alsoChanged) continue;
      if (result.id != c.id) {
        // This is what keeps a breach from spilling over: a change that also upsets an unrelated
        // check fails here, with that check's report line.
        EXPECT_EQ(result.verdict, Verdict::Pass) << ReportLine(result);
        continue;
      }
      EXPECT_EQ(result.verdict, c.verdict) << ReportLine(result);
      EXPECT_NE(result.detail.find(c.detail), std::string::npos) << ReportLine(result);
    }
  }
}

// After the window stops answering, what it did later is not graded: the
// reach check names the code, and the others say where the window stopped.
TEST(Grading, AWindowThatStoppedAnsweringLeavesTheLaterWindowChecksUngraded) {
  // Index 1 is code 1100 sent, the second notification, so one answer came before the window
  // stopped.
  SessionFacts facts = GoodSession();
  facts.notifications.codes[1].failure = "error 1460 (timed out)";
  facts.notifications.codes[1].timedOut = true;
  // An atom left behind would normally fail its check. Here it must not, because a window that no
  // longer answers had no chance to delete it.
  facts.notifications.codes[1].atomLeft = true;
  // This code is the one quoted in the details of the checks that are skipped.
  facts.notifications.stoppedAt = 1100;
  for (const CheckResult& result : GradeWindowSide(facts)) {
    switch (result.id) {
      case CheckId::NotificationsReach:
        EXPECT_EQ(result.verdict, Verdict::Fail) << ReportLine(result);
        EXPECT_NE(result.detail.find("code 1100 sent: error 1460"), std::string::npos);
        break;
      // These checks are skipped as a whole, even though code 1000 was answered before the stop.
      case CheckId::NotificationAtomsDeleted:
      case CheckId::NotificationAtomsDeletedOnce:
      case CheckId::NotificationAnswerTime:
      case CheckId::NotificationResult:
      case CheckId::UnknownCodesIgnored:
      case CheckId::OddNotifications:
        EXPECT_EQ(result.verdict, Verdict::Skipped) << ReportLine(result);
        EXPECT_EQ(result.detail, "not graded: the window stopped answering at code 1100");
        break;
      // Whatever else is graded on the window side does not depend on the notifications and keeps
      // its verdict.
      default:
        EXPECT_EQ(result.verdict, Verdict::Pass) << ReportLine(result);
    }
  }
}

// A seek command is "5000 ", one space included, and then plain digits. Each way of missing that
// has its own wording, and the text must match in full here, not in part.
TEST(SeekFault, TakesThePrefixAndADecimalFrom0To300Alone) {
  struct Case {
    const char* text;
    const char* fault;  // nullptr: a seek command
  };
  // The number of twenty nines does not fit in 64 bits and must still be told as past 300, not as
  // something other than a number. A lone 0 is valid, while 07 has a leading zero. In "5000  1"
  // the second space already belongs to the position, which makes it no decimal number.
  const Case cases[] = {
      {"5000 0", nullptr},
      {"5000 7", nullptr},
      {"5000 300", nullptr},
      {"5000 301", "the position is past 300"},
      {"5000 99999999999999999999", "the position is past 300"},
      {"5000 07", "the position has a leading zero"},
      {"5000 ", "the position is not a decimal number"},
      {"5000 -1", "the position has a sign"},
      {"5000 +1", "the position has a sign"},
      {"5000 1 ", "the position is not a decimal number"},
      {"5000  1", "the position is not a decimal number"},
      {"seek 5", "not \"5000 \" and a position"},
      {"5000", "not \"5000 \" and a position"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> fault = SeekFault(c.text);
    if (c.fault == nullptr) {
      // The message is built only when the expectation fails, which is when a fault exists, so
      // reading the optional here is valid.
      EXPECT_FALSE(fault) << c.text << ": " << *fault;
    } else {
      // The substitute text makes a failure readable when no fault was found where one was
      // expected.
      EXPECT_EQ(fault.value_or("a seek command"), c.fault) << c.text;
    }
  }
}

}  // namespace
}  // namespace stand_in::check
