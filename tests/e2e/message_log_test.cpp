// The message log as the user can change it: appends go below whatever the
// user typed or selected, and the newest line stays in view.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/control_ids.h"
#include "player/player_contract.h"
#include "support/client_process.h"
#include "support/log_watch.h"
#include "support/posted_input.h"
#include "support/pump.h"

namespace {

using e2e::ClientProcess;

const std::string kLine = "OSD Removed";

// Appends kLine through the player's notification, which logs it at once.
void Append(const ClientProcess& client) {
  // Sent, not posted, so the line is in the log on return; a timeout goes unreported here and
  // shows later as a missing line.
  SendMessageTimeoutA(client.Window(), player::WM_PLAYER_NOTIFY, player::NOTIFY_OSD_REMOVED, 0,
                      SMTO_NORMAL, 5000, nullptr);
}

LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  // Stays 0 when the window does not answer in time.
  DWORD_PTR result = 0;
  SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, 5000, &result);
  return static_cast<LRESULT>(result);
}

TEST(MessageLog, TypedCharactersStayOnTheirOwnLineAboveLaterAppends) {
  ClientProcess client;
  HWND log = client.Control(app::ID_MSGMEMO);
  ASSERT_TRUE(e2e::PumpUntil([&] { return client.Focus() == log; }));
  Append(client);
  e2e::PostTyping(log, "typed");
  // Typed keys are posted while an append is sent and would overtake them, so the test waits for
  // them first.
  ASSERT_TRUE(e2e::LogBecomes(client, kLine + "\r\ntyped"));
  Append(client);
  Append(client);
  // The typed line has no break of its own, so each later line comes with one before it and the
  // log ends without one.
  EXPECT_EQ(client.LogText(), kLine + "\r\ntyped\r\n" + kLine + "\r\n" + kLine);
}

TEST(MessageLog, AppendGoesToTheEndWhateverTheSelection) {
  ClientProcess client;
  HWND log = client.Control(app::ID_MSGMEMO);
  Append(client);
  Append(client);
  // Selects "OSD" in the first line, which an append that replaced the selection would destroy.
  Ask(log, EM_SETSEL, 0, 3);
  Append(client);
  const std::string expected = kLine + "\r\n" + kLine + "\r\n" + kLine + "\r\n";
  EXPECT_EQ(client.LogText(), expected);
  DWORD start = 0, end = 0;
  Ask(log, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // An empty selection at the very end: three lines of 11 characters and a CR LF each, so 39.
  EXPECT_EQ(start, expected.size());
  EXPECT_EQ(end, expected.size());
}

TEST(MessageLog, AWrappedLongLineIsStillOneLineOfTheLog) {
  ClientProcess client;
  std::string longLine;
  for (int i = 0; i < 60; ++i) longLine += "word" + std::to_string(i) + " ";
  // The 60 words make 410 characters, but a global atom holds at most 255.
  const ATOM atom = GlobalAddAtomA(longLine.substr(0, 255).c_str());
  SendMessageTimeoutA(client.Window(), player::WM_PLAYER_NOTIFY, player::NOTIFY_OSD_SHOW, atom,
                      SMTO_NORMAL, 5000, nullptr);
  HWND log = client.Control(app::ID_MSGMEMO);
  // Unwrapped, the count would be 2: the logged line and the empty one after it.
  EXPECT_GT(Ask(log, EM_GETLINECOUNT), 2) << "the line is wider than the pane";
  Append(client);
  EXPECT_EQ(client.LogText(), "OSD: " + longLine.substr(0, 255) + "\r\n" + kLine + "\r\n");
}

TEST(MessageLog, TheNewestLineStaysInView) {
  ClientProcess client;
  HWND log = client.Control(app::ID_MSGMEMO);
  // With 101 lines and about 24 in view, the top line is near 77, counted from 0; without
  // scrolling it would stay 0.
  for (int i = 0; i < 100; ++i) Append(client);
  // 100 lines and the empty one after them; the pane shows about 24.
  EXPECT_GT(Ask(log, EM_GETFIRSTVISIBLELINE), 70);
}

}  // namespace
