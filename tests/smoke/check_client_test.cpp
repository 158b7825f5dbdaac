// The stand-in's client check against the real quillomarex.exe, the test
// answering each ACTION line as the client's user would (clicks, typing, the
// seek bar's keys): the program keeps every rule of the player's contract.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "main_form_design.h"
#include "stand_in_player/check/check_result.h"
#include "stand_in_player/check/cue.h"
#include "stand_in_player/win32/tests/stand_in_process.h"
#include "support/client_process.h"
#include "support/posted_input.h"

namespace {

using e2e::ClientProcess;
using stand_in::check::Cue;
using stand_in_testing::StandInProcess;
using stand_in_testing::TemporaryFile;

// The output's lines, without their ends.
std::vector<std::string> Lines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The cue that follows the `answered` ones, once its whole line is out;
// nothing once the report's summary has come instead.
std::optional<std::string> NextCue(StandInProcess& kit, std::size_t answered) {
  std::optional<std::string> cue;
  const bool came = kit.WaitForOutputWhere(
      [&](const std::string& output) {
        // Only whole lines: the last one may still be on its way.
        std::vector<std::string> lines = Lines(output.substr(0, output.rfind('\n') + 1));
        std::size_t cues = 0;
        for (const std::string& line : lines) {
          if (line.ends_with(" skipped")) return true;
          if (!line.starts_with(stand_in::check::kCuePrefix)) continue;
          if (cues++ == answered) {
            cue = line.substr(stand_in::check::kCuePrefix.size());
            return true;
          }
        }
        return false;
      },
      60000);
  EXPECT_TRUE(came) << "no cue and no report: " << kit.OutputTail();
  return cue;
}

// What the client's user does for each cue.
void Answer(const ClientProcess& client, const std::string& cue) {
  const auto is = [&](Cue c) { return cue == stand_in::check::CueText(c); };
  if (is(Cue::Register) || is(Cue::RegisterAgain)) {
    client.ClickAndWait(main_form::kInitButton.id);
  } else if (is(Cue::Connect) || is(Cue::ConnectAgain)) {
    client.ClickAndWait(main_form::kTCPConnectButton.id);
  } else if (is(Cue::TypeCommand)) {
    const HWND box = client.Control(main_form::kTCPCommand.id);
    ASSERT_TRUE(e2e::TabTo(client, box));
    e2e::PostTyping(box, stand_in::check::kTypedCommand);
    e2e::PostKeyPress(box, VK_RETURN);
  } else if (is(Cue::MoveSeekBar)) {
    // A step to the right, then to the end: "5000 1" and "5000 300", each
    // on the key's press and again on its release.
    const HWND bar = client.Control(main_form::kTCPSeekBar.id);
    ASSERT_TRUE(e2e::TabTo(client, bar));
    e2e::PostKeyPress(bar, VK_RIGHT);
    e2e::PostKeyPress(bar, VK_END);
  } else if (is(Cue::Disconnect)) {
    client.ClickAndWait(main_form::kTCPDisconnectButton.id);
  } else {
    ADD_FAILURE() << "a cue the test does not know: " << cue;
  }
}

TEST(ClientCheck, QuillomarexPassesEveryCheck) {
  const TemporaryFile json("");
  StandInProcess kit({"--check-client", "--wait", "20", "--json", json.Path()});
  // The check's window comes to the front when it is made: the client starts
  // after it, as its user would start it, so that the client is in front and
  // a control of it has the focus when the cues ask for typing.
  ASSERT_TRUE(kit.WaitForOutput("Checking the client")) << kit.OutputTail();
  ClientProcess client;
  for (std::size_t answered = 0;; ++answered) {
    const std::optional<std::string> cue = NextCue(kit, answered);
    if (!cue) break;
    Answer(client, *cue);
  }
  const std::string passed = std::to_string(stand_in::check::kChecks.size());
  ASSERT_TRUE(kit.WaitForOutput(passed + " passed, 0 failed, 0 skipped")) << kit.Output();
  EXPECT_EQ(kit.WaitForExit(10000), 0u) << kit.Output();
  for (const std::string& line : Lines(kit.Output())) {
    EXPECT_FALSE(line.starts_with("FAIL") || line.starts_with("SKIPPED")) << line;
  }
  std::ifstream report(json.Path(), std::ios::binary);
  std::stringstream content;
  content << report.rdbuf();
  EXPECT_NE(content.str().find("\"passed\": " + passed + ","), std::string::npos) << content.str();
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

}  // namespace
