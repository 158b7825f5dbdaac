// Copying from the log and the text box as a user does: Ctrl+A selects all,
// Ctrl+C or Ctrl+Insert copies. The keys go through the system's input, so
// the controls see Ctrl held down as they would at a keyboard.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "main_form_design.h"
#include "player/player_contract.h"
#include "support/client_process.h"
#include "support/log_watch.h"
#include "support/posted_input.h"
#include "support/pump.h"
#include "win32kit/bounded_send.h"
#include "win32kit/window_text.h"

namespace {

using e2e::ClientProcess;

// Presses `key` with Ctrl held down, through the system's input queue.
void PressWithCtrl(WORD key) {
  const auto keyEvent = [](WORD virtualKey, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = flags;
    if (virtualKey == VK_INSERT) input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    return input;
  };
  std::vector<INPUT> inputs{keyEvent(VK_CONTROL, 0), keyEvent(key, 0),
                            keyEvent(key, KEYEVENTF_KEYUP), keyEvent(VK_CONTROL, KEYEVENTF_KEYUP)};
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The clipboard's text, or nothing while another program holds it open.
std::optional<std::string> ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return std::nullopt;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const auto* chars = static_cast<const char*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void EmptyTheClipboard() {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
}

class Copying : public testing::TestWithParam<WORD> {
 protected:
  Copying() { EmptyTheClipboard(); }
  ~Copying() override { EXPECT_EQ(client.CloseAndWait(), 0u); }

  // Selects everything in the focused control, copies it, and returns what
  // the clipboard then holds. The keys go to the window in front. The
  // clipboard is read only once the copy has changed it: a test that held it
  // open meanwhile would make the program's copy fail. The change comes when
  // the program empties the clipboard, before it puts the text there and
  // closes it, so the reading waits for the program to close it.
  std::string SelectAllAndCopy() {
    if (!e2e::PumpUntil([&] { return GetForegroundWindow() == client.Window(); }))
      return "(the program's window never came to the front)";
    const DWORD before = GetClipboardSequenceNumber();
    PressWithCtrl('A');
    PressWithCtrl(GetParam());
    if (!e2e::PumpUntil([&] { return GetClipboardSequenceNumber() != before; }))
      return "(nothing was copied)";
    std::optional<std::string> text;
    if (!e2e::PumpUntil([&] { return (text = ClipboardText()).has_value(); }))
      return "(the clipboard stayed busy)";
    return *text;
  }

  ClientProcess client;
};

TEST_P(Copying, TheWholeLogGoesToTheClipboard) {
  HWND log = client.Control(main_form::kMSGMemo.id);
  ASSERT_TRUE(e2e::PumpUntil([&] { return client.Focus() == log; }));
  for (const int code : {player::NOTIFY_OSD_REMOVED, player::NOTIFY_DVD_TITLE}) {
    win32kit::SendBounded(client.Window(), player::WM_PLAYER_NOTIFY, code, 7);
  }
  const std::string logText = "OSD Removed\r\nDVD Title: 7\r\n";
  ASSERT_TRUE(e2e::LogBecomes(client, logText));
  EXPECT_EQ(SelectAllAndCopy(), logText);
}

TEST_P(Copying, TheTextBoxsTextGoesToTheClipboard) {
  HWND box = client.Control(main_form::kTCPCommand.id);
  ASSERT_TRUE(e2e::TabTo(client, box));
  e2e::PostTyping(box, "play 1");
  ASSERT_TRUE(e2e::PumpUntil([&] { return win32kit::WindowText(box) == "play 1"; }));
  EXPECT_EQ(SelectAllAndCopy(), "play 1");
}

INSTANTIATE_TEST_SUITE_P(WithCtrl, Copying, testing::Values(WORD{'C'}, WORD{VK_INSERT}),
                         [](const testing::TestParamInfo<WORD>& info) {
                           return info.param == 'C' ? std::string("C") : std::string("Insert");
                         });

}  // namespace
