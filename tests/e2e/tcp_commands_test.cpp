// Command lines to the player: the text box's line on each Enter and the seek
// bar's position on each of its movements, with the test as the user and as
// the player. Input is posted, so it passes through the program's own loop.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "main_form_design.h"
#include "support/client_process.h"
#include "support/log_watch.h"
#include "support/message_box.h"
#include "support/player_listener.h"
#include "support/posted_input.h"
#include "support/pump.h"
#include "support/track_bar_geometry.h"
#include "win32kit/bounded_send.h"
#include "win32kit/window_text.h"

namespace {

using e2e::ClientProcess;
using e2e::PlayerListener;

std::string Seek(int position) { return "5000 " + std::to_string(position) + "\r\n"; }

LRESULT Ask(HWND window, UINT message) {
  const auto answer = win32kit::SendBounded(window, message);
  EXPECT_TRUE(answer) << "no answer to message " << message;
  return answer.value_or(0);
}

// Caret or selection of a single-line edit as {start, end}.
std::pair<int, int> Selection(HWND edit) {
  const auto packed = static_cast<DWORD>(Ask(edit, EM_GETSEL));
  return {LOWORD(packed), HIWORD(packed)};
}

class Commands : public testing::Test {
 protected:
  HWND CommandBox() const { return client.Control(main_form::kTCPCommand.id); }
  HWND SeekBar() const { return client.Control(main_form::kTCPSeekBar.id); }

  void Connect() {
    client.ClickAndWait(main_form::kTCPConnectButton.id);
    ASSERT_TRUE(player.Accept());
  }

  // The next line that the player receives, CR LF included; what came when
  // no whole line came in time.
  std::string NextLine() {
    std::string line;
    while (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0) {
      const std::string byte = player.Receive(1);
      if (byte.empty()) break;
      line += byte;
    }
    return line;
  }

  // Everything the player still receives up to the end of the link, which
  // closing the program brings about.
  std::string RestUntilClose() {
    EXPECT_EQ(client.CloseAndWait(), 0u);
    const auto rest = player.ReceiveToEnd();
    EXPECT_TRUE(rest);
    return rest.value_or("");
  }

  PlayerListener player;  // outlives the client
  ClientProcess client;
};

TEST_F(Commands, NothingIsSentAtStartUpOrOnConnect) {
  Connect();
  EXPECT_EQ(e2e::FindMessageBox(client.ProcessId()), nullptr);
  // All the player receives up to the link's end.
  EXPECT_EQ(RestUntilClose(), "");
}

TEST_F(Commands, EachEnterSendsTheWholeTextWhichTheBoxKeeps) {
  Connect();
  HWND box = CommandBox();
  ASSERT_TRUE(e2e::TabTo(client, box));

  e2e::PostKeyPress(box, VK_RETURN);
  EXPECT_EQ(player.Receive(2), "\r\n");

  // Typing alone sends nothing: the next bytes are the line of the Enter.
  e2e::PostTyping(box, "  play 1  ");
  e2e::PostKeyPress(box, VK_RETURN);
  EXPECT_EQ(NextLine(), "  play 1  \r\n");
  e2e::PostKeyPress(box, VK_RETURN);
  EXPECT_EQ(NextLine(), "  play 1  \r\n");
  EXPECT_EQ(win32kit::WindowText(box), "  play 1  ");

  // Sent commands leave the log alone; the player's answer is its next line.
  player.Send("ok\r\n");
  EXPECT_TRUE(e2e::LogBecomes(client, "Connected\r\nok\r\n")) << client.LogText();
  EXPECT_EQ(RestUntilClose(), "");
}

TEST_F(Commands, CaretAndSelectionChangeNothingThatIsSent) {
  Connect();
  HWND box = CommandBox();
  ASSERT_TRUE(e2e::TabTo(client, box));
  e2e::PostTyping(box, "abc def");

  struct Case {
    const char* name;
    std::vector<UINT> keys;            // pressed first
    std::pair<int, int> setSelection;  // then set, unless {-1, -1}
    std::pair<int, int> expected;
  };
  const Case cases[] = {
      {"caret at the end", {}, {-1, -1}, {7, 7}},
      {"caret at the start", {VK_HOME}, {-1, -1}, {0, 0}},
      {"caret inside", {VK_RIGHT, VK_RIGHT}, {-1, -1}, {2, 2}},
      {"part selected", {}, {1, 5}, {1, 5}},
      {"all selected", {}, {0, -1}, {0, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (UINT key : c.keys) e2e::PostKeyPress(box, key);
    if (c.setSelection.first != -1)
      win32kit::SendBounded(box, EM_SETSEL, static_cast<WPARAM>(c.setSelection.first),
                            c.setSelection.second);
    ASSERT_TRUE(e2e::PumpUntil([&] { return Selection(box) == c.expected; }, 5000));
    e2e::PostKeyPress(box, VK_RETURN);
    EXPECT_EQ(NextLine(), "abc def\r\n");
    EXPECT_EQ(win32kit::WindowText(box), "abc def");
    EXPECT_EQ(Selection(box), c.expected);
  }
  EXPECT_EQ(RestUntilClose(), "");
}

TEST_F(Commands, SeekBarKeysSendThePositionOnPressAndAgainOnRelease) {
  Connect();
  HWND bar = SeekBar();
  ASSERT_TRUE(e2e::TabTo(client, bar));

  struct Case {
    const char* name;
    UINT key;
    std::string onPress;  // empty: the key moves nothing and sends nothing
    std::string onRelease;
  };
  const Case cases[] = {
      {"right", VK_RIGHT, Seek(1), Seek(1)},       {"page down", VK_NEXT, Seek(3), Seek(3)},
      {"end", VK_END, Seek(300), Seek(300)},       {"right at the end", VK_RIGHT, "", Seek(300)},
      {"page up", VK_PRIOR, Seek(298), Seek(298)}, {"home", VK_HOME, Seek(0), Seek(0)},
      {"left at the start", VK_LEFT, "", Seek(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::PostKeyDown(bar, c.key);
    if (!c.onPress.empty()) {
      EXPECT_EQ(NextLine(), c.onPress);
    }
    e2e::PostKeyUp(bar, c.key);
    EXPECT_EQ(NextLine(), c.onRelease);
  }
  EXPECT_EQ(RestUntilClose(), "");
}

TEST_F(Commands, ThumbDragSendsOneCommandPerMovementAndTheEndOnRelease) {
  Connect();
  HWND bar = SeekBar();
  const RECT thumb = e2e::ThumbRect(bar);
  const POINT grip{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};

  // Pressing the thumb moves nothing; the press gives the bar the focus.
  e2e::PostMouse(bar, WM_LBUTTONDOWN, grip, MK_LBUTTON);
  ASSERT_TRUE(e2e::PumpUntil([&] { return client.Focus() == bar; }));
  // A few pixels move the thumb by several positions, so each step moves it.
  int last = 0;
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE(step);
    e2e::PostMouse(bar, WM_MOUSEMOVE, {grip.x + 3 * step, grip.y}, MK_LBUTTON);
    const std::string line = NextLine();
    const auto position = static_cast<int>(Ask(bar, TBM_GETPOS));
    EXPECT_GT(position, last);
    EXPECT_EQ(line, Seek(position));
    last = position;
  }
  // A mouse move that leaves the thumb where it was sends nothing. The release
  // sends the end position three times: the thumb's release, the end of the
  // action, and that end once more when the bar lets go of the mouse.
  e2e::PostMouse(bar, WM_MOUSEMOVE, {grip.x + 12, grip.y}, MK_LBUTTON);
  e2e::PostMouse(bar, WM_LBUTTONUP, {grip.x + 12, grip.y}, 0);
  EXPECT_EQ(RestUntilClose(), Seek(last) + Seek(last) + Seek(last));
}

// Presses Enter in the text box on a link that is not open; the error report
// shows `expected`, and the log and the box stay as they were.
void ExpectEnterReports(const ClientProcess& client, const std::string& expected) {
  HWND box = client.Control(main_form::kTCPCommand.id);
  const std::string log = client.LogText();
  ASSERT_TRUE(e2e::TabTo(client, box));
  e2e::PostTyping(box, "play");
  e2e::PostKeyPress(box, VK_RETURN);

  HWND report = e2e::WaitForMessageBox(client.ProcessId());
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(e2e::MessageBoxCaption(report), "Quillomarex");
  EXPECT_EQ(e2e::MessageBoxText(report), expected);
  EXPECT_FALSE(IsWindowEnabled(client.Window()));
  EXPECT_EQ(win32kit::WindowText(box), "play");

  ASSERT_TRUE(e2e::PressOk(report));
  EXPECT_TRUE(IsWindowEnabled(client.Window()));
  EXPECT_TRUE(e2e::PumpUntil([&] { return client.Focus() == box; }));
  EXPECT_EQ(e2e::FindMessageBox(client.ProcessId()), nullptr);
  EXPECT_EQ(client.LogText(), log);
  EXPECT_EQ(win32kit::WindowText(box), "play");
}

TEST(CommandFailures, AfterARefusedConnectEnterReportsTheClosedLinkWithOneFullStop) {
  ClientProcess client;  // no player listens
  client.ClickAndWait(main_form::kTCPConnectButton.id);
  ASSERT_EQ(client.LogText(), "Socket Error # 10061\r\nConnection refused.\r\n");
  ExpectEnterReports(client, "Connection Closed Gracefully.");
  EXPECT_EQ(client.CloseAndWait(), 0u);
}

}  // namespace
