// The program's lines in the log pane: where they go, what they leave of the
// user's text and selection, what the screen shows after them, and the
// screen readers' notice of them.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "log_pane_fixture.h"
#include "support/pump.h"

namespace {

using logpane_test::PaneFixture;
using logpane_test::Pixels;

// The appends shown: their timer has run and the paint is done.
void ShowAppends(HWND pane) {
  e2e::PumpUntil([&] { return GetUpdateRect(pane, nullptr, FALSE) == FALSE; }, 2000);
  e2e::PumpFor(60);
  PaneFixture::HandleWaitingMessages();
}

TEST(LogPaneAppend, EachLineGoesOnALineOfItsOwnAtTheEndWithEveryByte) {
  PaneFixture log;
  const std::string line = "OSD Removed";
  logpane::AppendLine(log.Pane(), line);
  // What the user typed stays on its own line above the later lines.
  for (const char c : std::string("typed")) SendMessageA(log.Pane(), WM_CHAR, c, 1);
  logpane::AppendLine(log.Pane(), line);
  // Wherever the selection is, the line goes at the end, and the caret after it.
  SendMessageA(log.Pane(), EM_SETSEL, 0, 3);
  // Only CR LF ends a line of the player's: a lone CR or LF is part of it,
  // and a NUL shows as '?'.
  const std::string bytes("x\ry\n\0\xE9\xFF", 7);
  logpane::AppendLine(log.Pane(), bytes);
  logpane::AppendLine(log.Pane(), "");
  logpane::AppendLine(log.Pane(), "");
  // After the typed line, each line goes first to a line of its own.
  const std::string expected = line + "\r\ntyped\r\n" + line + "\r\nx\ry\n?\xE9\xFF\r\n\r\n";
  EXPECT_EQ(log.Text(), expected);
  EXPECT_EQ(log.Selection(), std::make_pair(static_cast<DWORD>(expected.size()),
                                            static_cast<DWORD>(expected.size())));
}

TEST(LogPaneAppend, TheNewestLineStaysInViewAndAWrappedLineIsOneLineOfTheLog) {
  PaneFixture log;
  std::string longLine;
  for (int i = 0; i < 40; ++i) longLine += "word" + std::to_string(i) + " ";
  logpane::AppendLine(log.Pane(), longLine);
  EXPECT_GT(SendMessageA(log.Pane(), EM_GETLINECOUNT, 0, 0), 2) << "wider than the pane";
  for (int i = 0; i < 100; ++i) logpane::AppendLine(log.Pane(), "OSD Removed");
  ShowAppends(log.Pane());
  const LRESULT rows = SendMessageA(log.Pane(), EM_GETLINECOUNT, 0, 0);
  RECT format{};
  SendMessageA(log.Pane(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  const LRESULT last = SendMessageA(log.Pane(), EM_POSFROMCHAR, log.Text().size() - 3, 0);
  ASSERT_NE(last, -1);
  EXPECT_LT(HIWORD(last), format.bottom) << "the newest line in view";
  EXPECT_GT(log.FirstVisibleRow(), rows - 40);
}

TEST(LogPaneAppend, WhileTheButtonIsHeldAppendsLeaveTheUsersSelectionAlone) {
  PaneFixture log;
  for (int i = 0; i < 5; ++i) logpane::AppendLine(log.Pane(), "line of the log");
  const POINT from{5, 3}, to{60, 20};
  SendMessageA(log.Pane(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  SendMessageA(log.Pane(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  const auto selected = log.Selection();
  ASSERT_LT(selected.first, selected.second);
  logpane::AppendLine(log.Pane(), "appended during the drag");
  EXPECT_EQ(log.Selection(), selected);
  // The drag goes on from where it was.
  SendMessageA(log.Pane(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x + 20, to.y));
  EXPECT_EQ(log.Selection().first, selected.first);
  EXPECT_GT(log.Selection().second, selected.second);
  SendMessageA(log.Pane(), WM_LBUTTONUP, 0, MAKELPARAM(to.x + 20, to.y));
  // Released, an append takes the caret to the end again.
  logpane::AppendLine(log.Pane(), "after the drag");
  const auto end = static_cast<DWORD>(log.Text().size());
  EXPECT_EQ(log.Selection(), std::make_pair(end, end));
  EXPECT_NE(log.Text().find("appended during the drag\r\nafter the drag\r\n"), std::string::npos);
}

TEST(LogPaneAppend, TheScreenShowsWhatAWholePaintShowsAfterAppends) {
  PaneFixture log;
  // Rows that wrap anew when the last line goes on: the word that ended the
  // row above moves down when it grows.
  const std::vector<std::string> appends{
      "a first line", "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm"};
  for (const std::string& line : appends) logpane::AppendLine(log.Pane(), line);
  ShowAppends(log.Pane());
  ASSERT_EQ(Pixels(log.Pane(), true), Pixels(log.Pane(), false)) << "after a whole paint";
  // The log's last line goes on (typed by the user, then lines appended).
  SendMessageA(log.Pane(), EM_SETSEL, log.Text().size() - 2, log.Text().size() - 2);
  SendMessageA(log.Pane(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("mmmmmmmmmmmmmmmm"));
  ShowAppends(log.Pane());
  for (int i = 0; i < 30; ++i) {
    logpane::AppendLine(log.Pane(), "nnnn oooo pppp qqqq rrrr ssss tttt uuuu " + std::to_string(i));
    if (i % 7 == 0) ShowAppends(log.Pane());
  }
  ShowAppends(log.Pane());
  EXPECT_EQ(Pixels(log.Pane(), true), Pixels(log.Pane(), false)) << "after appends that scroll";
}

int valueChanges = 0;
HWND valueChanged = nullptr;

void CALLBACK CountValueChanges(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD,
                                DWORD) {
  if (object == OBJID_CLIENT && child == CHILDID_SELF) {
    ++valueChanges;
    valueChanged = window;
  }
}

TEST(LogPaneAppend, ScreenReadersHearOfEachBatchOfShownAppendsOnce) {
  PaneFixture log;
  valueChanges = 0;
  const HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
                      CountValueChanges, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  for (int i = 0; i < 5; ++i) logpane::AppendLine(log.Pane(), "line");
  EXPECT_TRUE(e2e::PumpUntil([] { return valueChanges > 0; }, 2000));
  e2e::PumpFor(100);
  UnhookWinEvent(hook);
  EXPECT_EQ(valueChanges, 1);
  EXPECT_EQ(valueChanged, log.Pane());
}

}  // namespace
