// The stand-in's documentation shows a script with every step and what a
// client logs for it: both are read from the README and played here, the
// real stand-in beside the real client, so the documentation cannot drift.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "main_form_design.h"
#include "stand_in_player/win32/tests/stand_in_process.h"
#include "support/client_process.h"
#include "support/log_watch.h"

namespace {

using e2e::ClientProcess;
using e2e::LogBecomes;
using stand_in_testing::StandInProcess;
using stand_in_testing::TemporaryFile;

// The fenced block after the README's marker comment, lines ended by LF.
std::string DocumentedBlock(const std::string& marker) {
  std::ifstream file(QX_STAND_IN_README, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  const std::string text = content.str();
  const std::size_t at = text.find("<!-- " + marker + " -->");
  if (at == std::string::npos) return {};
  const std::size_t start = text.find("```text\n", at);
  const std::size_t end = text.find("```\n", start + 8);
  if (start == std::string::npos || end == std::string::npos) return {};
  return text.substr(start + 8, end - start - 8);
}

std::string WithCrLf(const std::string& lines) {
  std::string log;
  for (char c : lines) log += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return log;
}

TEST(StandInDocumentation, TheScriptWithEveryStepGivesTheDocumentedClientLog) {
  const std::string script = DocumentedBlock("every step: script");
  const std::string expected = WithCrLf(DocumentedBlock("every step: client log"));
  ASSERT_FALSE(script.empty()) << "no script in " << QX_STAND_IN_README;
  ASSERT_FALSE(expected.empty()) << "no client log in " << QX_STAND_IN_README;

  const TemporaryFile scriptFile(script);
  StandInProcess player({"--script", scriptFile.Path()});
  ASSERT_TRUE(player.WaitForOutput("waiting for a registration")) << player.OutputTail();
  ClientProcess client;

  client.ClickAndWait(main_form::kInitButton.id);
  const std::string notifications = expected.substr(0, expected.find("Connected\r\n"));
  ASSERT_TRUE(LogBecomes(client, notifications, 20000)) << client.LogText();
  ASSERT_TRUE(player.WaitForOutput("waiting for a TCP client")) << player.OutputTail();
  client.ClickAndWait(main_form::kTCPConnectButton.id);
  EXPECT_TRUE(LogBecomes(client, expected)) << client.LogText();
  EXPECT_EQ(player.WaitForExit(10000), 0u) << player.OutputTail();
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

}  // namespace
