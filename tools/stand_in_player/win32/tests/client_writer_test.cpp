// What a client writer meets first, against the real stand-in: each mistake
// of a client, or of the one who runs the stand-in, gets a log line that
// names its cause at once, and nothing waits where it cannot go on.
#include "net/socket.h"
#include "player/player_contract.h"
#include "stand_in_player/win32/tests/stand_in_process.h"
#include "win32kit/bounded_send.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace stand_in_testing {
namespace {

// A top-level window of this process in a client's place. Its thread pumps
// no messages unless the test does.
class ClientWindow {
 public:
  // The window is created without WS_VISIBLE, so it stays off the screen, and it belongs to the
  // thread that constructs this object.
  explicit ClientWindow(std::string caption)
      : caption_(std::move(caption)),
        window_(CreateWindowExA(0, "STATIC", caption_.c_str(), WS_POPUP, 0, 0, 10, 10, nullptr,
                                nullptr, nullptr, nullptr)) {}
  ~ClientWindow() { Destroy(); }
  ClientWindow(const ClientWindow&) = delete;
  ClientWindow& operator=(const ClientWindow&) = delete;

  // Clears window_ as it destroys the window, so the destructor does nothing after an explicit
  // call. Windows lets only the creating thread destroy a window, so call this from there.
  void Destroy() {
    if (window_ != nullptr) DestroyWindow(std::exchange(window_, nullptr));
  }
  // As a client registers: its caption in a fresh atom, which the player
  // deletes.
  void RegisterWith(HWND player) const {
    // GlobalAddAtomA adds a reference on each call, even for a text already in the table, so every
    // registration hands over a reference of its own.
    win32kit::SendBounded(player, player::WM_PLAYER_REGISTER, GlobalAddAtomA(caption_.c_str()),
                          player::REGISTER_ARGUMENT);
  }

 private:
  // Must stay declared before window_, whose initializer reads it: members are built in
  // declaration order.
  std::string caption_;
  HWND window_;
};

// A client of the player's control port, past the greeting.
net::Socket ConnectToPlayer(StandInProcess& player) {
  net::Socket client = player.ConnectClient();
  // EXPECT, because gtest's ASSERT macros work only in functions that return void; the socket is
  // returned even when a check fails.
  EXPECT_TRUE(client) << player.OutputTail();
  EXPECT_TRUE(player.WaitForOutput("tcp send \"Welcome"));
  return client;
}

void Send(const net::Socket& client, const std::string& bytes) {
  EXPECT_EQ(net::Send(client.Handle(), bytes.data(), bytes.size()).error, 0);
}

HWND WaitForWindow(StandInProcess& player) {
  EXPECT_TRUE(player.WaitForOutput("tcp listening on"));
  // Polls for at most 100 times 50 ms, about 5 seconds; after that the caller may get null.
  for (int i = 0; i < 100 && player.Window() == nullptr; ++i) Sleep(50);
  return player.Window();
}

TEST(StandInClientWriter, RefusesToStartWhereItWouldMislead) {
  const std::string title = player::PLAYER_WINDOW_TITLE;
  const TemporaryFile script("wait-register\nsend-text 1200 " + std::string(256, 'x') + "\n");
  struct Case {
    const char* name;
    // A shared_ptr<void> remembers how to destroy what it was made from, so one type can hold a
    // process, a window or nothing.
    std::function<std::shared_ptr<void>()> before;  // what is there first, kept for the case
    std::vector<std::string> arguments;
    DWORD exitCode;
    std::string logged;
  };
  const Case cases[] = {
      {"a stand-in left running holds the port",
       [] {
         auto first = std::make_shared<StandInProcess>(std::vector<std::string>{});
         EXPECT_TRUE(first->WaitForOutput("tcp listening on 127.0.0.1:4769"));
         return first;
       },
       {},
       1,
       "tcp cannot listen: 127.0.0.1:4769 is already in use (error 10048), most likely by a "
       "stand-in left running or by the player; close it"},
      {"a window has the player's title",
       [&] { return std::make_shared<ClientWindow>(title); },
       {},
       1,
       "a window titled \"" + title + "\" exists already"},
      {"an atom text over 255 characters",
       [] { return nullptr; },
       {"--script", script.Path()},
       2,
       script.Path() +
           " line 2: send-text: TEXT is 256 characters long; an atom holds at most 255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the player, so it is destroyed after it: the port or the title stays taken
    // for the player's whole run.
    const std::shared_ptr<void> first = c.before();
    StandInProcess player(c.arguments);
    EXPECT_EQ(player.WaitForExit(10000), c.exitCode) << player.OutputTail();
    EXPECT_TRUE(player.WaitForOutput(c.logged)) << player.OutputTail();
  }
}

TEST(StandInClientWriter, NamesTheCauseOfAClientsMistakeAtOnce) {
  // Each act leaves its client (a socket, a window) to the case, so that the
  // player's line is checked while the client is still there.
  using Kept = std::shared_ptr<void>;
  struct Case {
    const char* name;
    std::function<Kept(StandInProcess&)> act;
    std::string logged;
  };
  const auto sendAsClient = [](const std::string& bytes) {
    // Captures the bytes by copy, since the string passed in is a temporary that is gone when the
    // act runs.
    return [bytes](StandInProcess& player) -> Kept {
      auto client = std::make_shared<net::Socket>(ConnectToPlayer(player));
      Send(*client, bytes);
      return client;
    };
  };
  // With destroy set, the player sends to a handle that no longer exists (1400). Without it the
  // window exists, but its thread is busy waiting for output and pumps nothing, so the send times
  // out (1460).
  const auto registerAndSend = [](bool destroy) {
    return [destroy](StandInProcess& player) -> Kept {
      auto client = std::make_shared<ClientWindow>("Client of the test");
      client->RegisterWith(WaitForWindow(player));
      if (destroy) client->Destroy();
      player.WriteInput("send 1000 3\n");
      return client;
    };
  };
  const Case cases[] = {
      {"a command ended by LF alone", sendAsClient("5000 5\n"),
       "tcp line ended by LF alone \"5000 5\\n\": not answered, the player ends a line only at "
       "CR LF"},
      {"commands after bye in the same send", sendAsClient("bye\r\n5000 1\r\n5000 2\r\n"),
       "tcp 2 line(s) after \"bye\" not answered, the first \"5000 1\""},
      {"a second client",
       [](StandInProcess& player) -> Kept {
         auto clients = std::make_shared<std::vector<net::Socket>>();
         clients->push_back(ConnectToPlayer(player));
         // Connects without waiting for a greeting, which would not come while the first client is
         // served; the system completes the connection from the backlog.
         clients->push_back(player.ConnectClient());
         return clients;
       },
       "tcp another client waits in the backlog: one client at a time, it is served when this "
       "connection ends"},
      {"a send to a client that has ended", registerAndSend(true),
       "send code=1000 arg=3 failed: error 1400 (window gone: the registered window no longer "
       "exists; the client must register again)"},
      {"a send to a client that takes no messages", registerAndSend(false),
       "send code=1000 arg=3 failed: error 1460 (timed out: the client's window did not answer "
       "in time; it is busy or hung)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandInProcess player({"--script", "-"});
    const Kept client = c.act(player);
    // The longer limit leaves room for the case whose line appears only after a send has timed
    // out.
    EXPECT_TRUE(player.WaitForOutput(c.logged, 20000)) << player.OutputTail();
  }
}

TEST(StandInClientWriter, WaitRegisterWaitsForAWindowThatExists) {
  StandInProcess player({"--script", "-"});
  const HWND playerWindow = WaitForWindow(player);
  ClientWindow ended("Ended client");
  ended.RegisterWith(playerWindow);
  // Gone before the script reads wait-register, so the step meets a registration whose window no
  // longer exists.
  ended.Destroy();
  player.WriteInput("wait-register\npost 1000 3\n");
  ASSERT_TRUE(
      player.WaitForOutput("waiting for a registration: the window registered last is gone"))
      << player.OutputTail();
  // Still waiting: no notification goes to the window that is gone.
  EXPECT_TRUE(player.WaitForQuietOutput(500));
  // Searched only after the quiet spell, so that a post made too early has had time to show in the
  // log.
  EXPECT_EQ(player.Output().find("post code=1000"), std::string::npos) << player.OutputTail();

  // This registration releases the waiting step. The step after it posts, which needs no answer,
  // so a window that pumps no messages is enough.
  const ClientWindow live("Live client");
  live.RegisterWith(playerWindow);
  EXPECT_TRUE(player.WaitForOutput("post code=1000 arg=3 posted")) << player.OutputTail();
}

TEST(StandInClientWriter, QuitAndTheEndOfStandardInputEndThePlayer) {
  struct Case {
    const char* name;
    std::string input;
    bool closeInput;
    std::string logged;
  };
  // In the first four cases quit stands behind a step that would outlast the exit limit, so the
  // player must read on while that step runs.
  const Case cases[] = {
      {"quit behind a long sleep", "sleep 86400000\nquit\n", false, "sleep cut short by quit"},
      {"quit behind a timeline", "timeline\nquit\n", false, "timeline cut short by quit"},
      {"quit behind an unmet wait for a registration", "wait-register\nquit\n", false,
       "wait-register cut short by quit"},
      {"quit behind an unmet wait for a client", "wait-connect\nquit\n", false,
       "wait-connect cut short by quit"},
      {"the end of input after a step", "send 1000 3\n", true,
       "end of standard input: the player ends after the steps read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandInProcess player({"--script", "-"});
    player.WriteInput(c.input);
    // Input stays open in the quit cases, so there the exit comes from quit and not from the end
    // of input.
    if (c.closeInput) player.CloseInput();
    EXPECT_EQ(player.WaitForExit(10000), 0u) << player.OutputTail();
    EXPECT_TRUE(player.WaitForOutput(c.logged)) << player.OutputTail();
    EXPECT_TRUE(player.WaitForOutput("player closed")) << player.OutputTail();
  }
}

}  // namespace
}  // namespace stand_in_testing
