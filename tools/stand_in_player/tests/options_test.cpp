/*
 * Checks how a list of arguments becomes an Options value and which lists are refused with
 * UsageError. The last test takes the demo script line by line through ParseStep, so an edit to
 * the script that breaks the step syntax fails here.
 */
#include "stand_in_player/options.h"

#include "stand_in_player/script_step.h"

#include <gtest/gtest.h>

#include <sstream>

namespace stand_in {
namespace {

TEST(ParseOptions, PicksTheSourceOfSteps) {
  const Options none = ParseOptions({});
  EXPECT_FALSE(none.help || none.demo);
  EXPECT_TRUE(none.scriptFile.empty() && none.steps.empty());

  EXPECT_TRUE(ParseOptions({"--help"}).help);
  EXPECT_TRUE(ParseOptions({"--demo"}).demo);
  EXPECT_EQ(ParseOptions({"--script", "-"}).scriptFile, "-");
  EXPECT_EQ(ParseOptions({"wait-register", "send 1000 3", "quit"}).steps,
            (std::vector<std::string>{"wait-register", "send 1000 3", "quit"}));
}

TEST(ParseOptions, TakesTheClientCheckWithItsReportAndWait) {
  const Options plain = ParseOptions({"--check-client"});
  EXPECT_TRUE(plain.checkClient);
  EXPECT_TRUE(plain.jsonFile.empty());
  // Without --wait the value is 30, with nothing on the command line to set it.
  EXPECT_EQ(plain.waitSeconds, 30);

  const Options full = ParseOptions({"--check-client", "--json", "r.json", "--wait", "0.5"});
  EXPECT_EQ(full.jsonFile, "r.json");
  EXPECT_EQ(full.waitSeconds, 0.5);
}

TEST(ParseOptions, RejectsWrongCommandLines) {
  // Steps come from one source, so two of --demo, --script and plain steps clash. --wait and
  // --json need --check-client, and a wait must be above 0, with 86401 already too long.
  const std::vector<std::vector<std::string>> cases = {
      {"--script"},
      {"--demo", "quit"},
      {"--demo", "--script", "a.txt"},
      {"--script", "a.txt", "quit"},
      {"--verbose"},
      {"--check-client", "--demo"},
      {"--check-client", "quit"},
      {"--wait", "5"},
      {"--json", "r.json"},
      {"--check-client", "--json"},
      {"--check-client", "--wait"},
      {"--check-client", "--wait", "0"},
      {"--check-client", "--wait", "-3"},
      {"--check-client", "--wait", "5s"},
      {"--check-client", "--wait", "86401"},
  };
  for (const auto& args : cases) {
    // The failure message uses args.front(), so a new case must hold at least one argument.
    EXPECT_THROW(ParseOptions(args), UsageError) << args.front();
  }
}

TEST(DemoScript, ParsesAndStartsWithTheRegistration) {
  std::istringstream lines(kDemoScript);
  std::vector<StepKind> kinds;
  for (std::string line; std::getline(lines, line);) {
    const std::optional<Step> step = ParseStep(line);
    // A blank or comment line yields no step and would stop the test here, before step->kind is
    // read.
    ASSERT_TRUE(step.has_value()) << line;
    kinds.push_back(step->kind);
  }
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(kinds.front(), StepKind::WaitRegister);
  EXPECT_EQ(kinds.back(), StepKind::Timeline);
}

}  // namespace
}  // namespace stand_in
