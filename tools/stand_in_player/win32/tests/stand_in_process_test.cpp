// The stand-in as its users run it: steps on standard input or in a script
// file, a TCP client played by the test, the window closed from outside; and
// its client check's start.
#include "net/socket.h"
#include "stand_in_player/win32/tests/stand_in_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace stand_in_testing {
namespace {

// Bytes from the player up to and with the next CR LF (or until the stream
// ends or 30 s pass). The player sends nothing after that line until the
// test asks, so whole receives are taken: a byte at a time took longer than
// the limit for a long line on a loaded machine.
std::string ReceiveLine(const net::Socket& client) {
  std::string bytes;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!bytes.ends_with("\r\n") && std::chrono::steady_clock::now() < deadline) {
    if (!net::WaitReadable(client.Handle(), net::kNoSocket, 100).readable) continue;
    char buffer[4096];
    const net::IoResult received = net::Receive(client.Handle(), buffer, sizeof buffer);
    if (received.count == 0) break;
    bytes.append(buffer, received.count);
  }
  return bytes;
}

TEST(StandInPlayer, RunsAnOverLongLineOfStandardInputAsOneStep) {
  StandInProcess player({"--script", "-"});
  const net::Socket client = player.ConnectClient();
  ASSERT_TRUE(client) << player.OutputTail();
  ReceiveLine(client);
  // Past the 4095 bytes that one read of a line once took, the tail reads
  // "quit".
  const std::string text = std::string(4087, 'a') + "quit";
  player.WriteInput("tcp-say " + text + "\n");
  EXPECT_EQ(ReceiveLine(client), text + "\r\n");
  EXPECT_FALSE(player.WaitForExit(500)) << "the tail of the line was run as a step";
  player.WriteInput("quit\n");
  EXPECT_EQ(player.WaitForExit(10000), 0u) << player.OutputTail();
  EXPECT_EQ(player.Output().find("step skipped"), std::string::npos);
}

TEST(StandInPlayer, EndsBesideAClientThatNeverReads) {
  // Far more than the socket buffers take, so that a send must wait.
  std::string says;
  for (int i = 0; i < 32; ++i) says += "tcp-say " + std::string(1 << 20, 'x') + "\n";
  struct Case {
    const char* name;
    bool quitStep;  // else the test closes the window
  };
  for (const Case c : {Case{"quit step", true}, Case{"window closed", false}}) {
    SCOPED_TRACE(c.name);
    const TemporaryFile script("wait-connect\n" + says + (c.quitStep ? "quit\n" : ""));
    StandInProcess player({"--script", script.Path()});
    const net::Socket client = player.ConnectClient();
    ASSERT_TRUE(client) << player.OutputTail();
    ASSERT_TRUE(player.WaitForOutput("tcp send \"xxxx"));
    if (!c.quitStep) {
      // Closed while a send waits for the client: the output stands still.
      ASSERT_TRUE(player.WaitForQuietOutput(300));
      PostMessageA(player.Window(), WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(player.WaitForExit(30000), 0u) << "the player did not end\n" << player.OutputTail();
    // A close may come while the send still creeps on, before the send limit
    // runs out: then the player ends without dropping anyone first.
    if (c.quitStep) {
      EXPECT_NE(player.Output().find("the client does not read and is dropped"), std::string::npos)
          << player.OutputTail();
    }
  }
}

// A report file that cannot be written stops the check before its session,
// with exit code 2: exit code 1 says that a client failed.
TEST(StandInPlayer, TheCheckFindsAnUnwritableReportBeforeItsSession) {
  StandInProcess check({"--check-client", "--wait", "30", "--json", "Z:\\no such folder\\r.json"});
  EXPECT_EQ(check.WaitForExit(10000), 2u) << check.OutputTail();
  EXPECT_NE(check.Output().find("cannot write the report to Z:\\no such folder\\r.json"),
            std::string::npos)
      << check.Output();
  EXPECT_EQ(check.Output().find("ACTION:"), std::string::npos) << check.Output();
}

}  // namespace
}  // namespace stand_in_testing
