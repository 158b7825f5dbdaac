#include "stand_in_player/control_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>

#include "net/listening.h"

namespace stand_in {
namespace {

using namespace std::chrono_literals;

// The server on a port of the system's choice, with a client that the test
// plays.
class ControlServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_.SetListener([this] {
      { std::lock_guard lock(mutex_); }
      added_.notify_all();
    });
    ASSERT_TRUE(server_.Start(0));
    ASSERT_EQ(net::ConnectIpv4(client_.Handle(), net::kLoopback, server_.Port()), 0);
  }

  // Bytes from the server until `done` holds for them, the stream ends or
  // the time runs out.
  std::string Receive(const std::function<bool(const std::string&)>& done) {
    std::string bytes;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done(bytes) && std::chrono::steady_clock::now() < deadline) {
      if (!net::WaitReadable(client_.Handle(), net::kNoSocket, 100).readable) continue;
      char buffer[4096];
      const net::IoResult received = net::Receive(client_.Handle(), buffer, sizeof buffer);
      if (received.count == 0) {
        ended_ = true;
        break;
      }
      bytes.append(buffer, received.count);
    }
    return bytes;
  }

  bool Logged(const std::string& part) const {
    const std::vector<std::string> lines = log_.Recent();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != line.npos; });
  }

  // True once a line holding `part` is logged, false after 10 s.
  bool WaitLogged(const std::string& part) {
    std::unique_lock lock(mutex_);
    return added_.wait_for(lock, 10s, [&] { return Logged(part); });
  }

  std::mutex mutex_;
  std::condition_variable added_;
  std::FILE* out_ = std::tmpfile();
  EventLog log_{out_, 100};
  ControlServer server_{log_, [](bool) {}};
  net::Socket client_{net::OpenTcpSocket()};
  bool ended_ = false;
};

TEST_F(ControlServerTest, GreetsAndAnswersEachLine) {
  Receive([](const std::string& bytes) { return bytes.ends_with("\r\n"); });
  const std::string commands = "5000 12\r\nbye\r\n";
  net::Send(client_.Handle(), commands.data(), commands.size());
  EXPECT_EQ(Receive([](const std::string&) { return false; }), "Position: 12\r\nBye\r\n");
  EXPECT_TRUE(ended_);
}

TEST_F(ControlServerTest, LogsWhatAClientGotWrongAtOnce) {
  Receive([](const std::string& bytes) { return bytes.ends_with("\r\n"); });
  struct Step {
    std::string sent;
    std::string logged;
    std::string answer;
  };
  const Step steps[] = {
      {"5000 5\n",
       "tcp line ended by LF alone \"5000 5\\n\": not answered, the player ends a line only at CR "
       "LF (\"\\r\\n\"); the LF stays part of the line",
       ""},
      {"5000 6\r\n", "tcp recv \"5000 5\\n5000 6\"", "Bad seek position: 5\n5000 6\r\n"},
      {"bye\r\n5000 7\r\nlater\r\n",
       "tcp 2 line(s) after \"bye\" not answered, the first \"5000 7\"", "Bye\r\n"},
  };
  for (const Step& step : steps) {
    net::Send(client_.Handle(), step.sent.data(), step.sent.size());
    EXPECT_TRUE(WaitLogged(step.logged)) << step.sent;
    EXPECT_EQ(Receive([&](const std::string& bytes) { return bytes.size() >= step.answer.size(); }),
              step.answer);
  }
}

TEST_F(ControlServerTest, TellsOfAClientWaitingInTheBacklog) {
  Receive([](const std::string& bytes) { return bytes.ends_with("\r\n"); });
  net::Socket second(net::OpenTcpSocket());
  ASSERT_EQ(net::ConnectIpv4(second.Handle(), net::kLoopback, server_.Port()), 0);
  EXPECT_TRUE(WaitLogged("tcp another client waits in the backlog"));
  client_.Close();
  EXPECT_TRUE(WaitLogged("tcp closed by the client"));
  char greeting[8];
  EXPECT_TRUE(net::WaitReadable(second.Handle(), net::kNoSocket, 10000).readable);
  EXPECT_GT(net::Receive(second.Handle(), greeting, sizeof greeting).count, 0u);
}

#ifndef _WIN32
// Natively only: a Wine process cannot send a reset (its close with a zero
// linger goes out as an orderly end). Under Wine the stand-in was seen to
// tell a native client's reset by the send of nothing that then fails.
TEST_F(ControlServerTest, LogsAResetAsAReset) {
  Receive([](const std::string& bytes) { return bytes.ends_with("\r\n"); });
  net::ResetOnClose(client_.Handle());
  client_.Close();
  EXPECT_TRUE(WaitLogged("tcp connection reset by the client"));
}
#endif

// In both builds: a client that closes with the greeting unread resets the
// connection. Natively the receive fails with the reset; under Wine (whose
// close with bytes unread is the host's, and resets) the receive reads it as
// the end of the stream, and the send of nothing after it fails.
TEST_F(ControlServerTest, LogsACloseWithALineUnreadAsAReset) {
  ASSERT_TRUE(net::WaitReadable(client_.Handle(), net::kNoSocket, 10000).readable);
  client_.Close();
  EXPECT_TRUE(WaitLogged("tcp connection reset by the client"));
}

TEST_F(ControlServerTest, DropsAClientThatDoesNotReadAndStopsInTime) {
  // The greeting says that the server has the client; from then on the test
  // reads nothing.
  Receive([](const std::string& bytes) { return bytes.ends_with("\r\n"); });
  // Far more than the socket buffers hold, so that a send must wait.
  const std::string line(1 << 20, 'x');
  auto says = std::async(std::launch::async, [&] {
    for (int i = 0; i < 32; ++i) server_.Say(line);
  });
  const bool ended = says.wait_for(30s) == std::future_status::ready;
  EXPECT_TRUE(ended) << "a client that does not read holds the script";
  if (!ended) client_.Close();  // frees the blocked send, so the test can end
  says.get();
  EXPECT_TRUE(Logged("the client does not read and is dropped"));
  EXPECT_TRUE(Logged("tcp client dropped"));
  EXPECT_TRUE(Logged("tcp-say: no TCP client connected"));
  auto stop = std::async(std::launch::async, [&] { server_.Stop(); });
  EXPECT_EQ(stop.wait_for(10s), std::future_status::ready);
}

TEST_F(ControlServerTest, ClosesAConnectionWhoseLineNeverEnds) {
  Receive([](const std::string& bytes) { return bytes.ends_with("\r\n"); });
  const std::string chunk(4096, 'z');
  for (int i = 0; i < 64 && net::Send(client_.Handle(), chunk.data(), chunk.size()).error == 0;) {
    ++i;
  }
  Receive([](const std::string&) { return false; });
  EXPECT_TRUE(ended_) << "the connection stayed open";
  EXPECT_TRUE(Logged("tcp line longer than 65536 bytes \"zzzz"));
  EXPECT_TRUE(Logged("\"... ("));
  EXPECT_TRUE(Logged("bytes): closing the connection"));
}

}  // namespace
}  // namespace stand_in
