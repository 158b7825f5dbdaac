// The message log of a real main window, inside one process: appends go
// below whatever the user typed or selected, keep every byte of their line,
// and the newest line stays in view.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "app/win32/mainunit.h"
#include "main_form_design.h"
#include "win32kit/window_text.h"

namespace {

const std::string kLine = "OSD Removed";

class MessageLog : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
  }

  MessageLog() { form.Show(SW_SHOWNORMAL); }

  std::string Text() const { return win32kit::WindowText(log); }

  app::TMainForm form;
  HWND log =
      GetDlgItem(GetDlgItem(form.Window(), main_form::kGroupBox1.id), main_form::kMSGMemo.id);
};

TEST_F(MessageLog, TypedCharactersStayOnTheirOwnLineAboveLaterAppends) {
  form.AddLogLine(kLine);
  for (const char c : std::string("typed")) SendMessageA(log, WM_CHAR, c, 1);
  ASSERT_EQ(Text(), kLine + "\r\ntyped");
  form.AddLogLine(kLine);
  form.AddLogLine(kLine);
  EXPECT_EQ(Text(), kLine + "\r\ntyped\r\n" + kLine + "\r\n" + kLine);
}

TEST_F(MessageLog, AppendGoesToTheEndWhateverTheSelection) {
  form.AddLogLine(kLine);
  form.AddLogLine(kLine);
  SendMessageA(log, EM_SETSEL, 0, 3);
  form.AddLogLine(kLine);
  const std::string expected = kLine + "\r\n" + kLine + "\r\n" + kLine + "\r\n";
  EXPECT_EQ(Text(), expected);
  DWORD start = 0, end = 0;
  SendMessageA(log, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, expected.size());
  EXPECT_EQ(end, expected.size());
}

TEST_F(MessageLog, AWrappedLongLineIsStillOneLineOfTheLog) {
  std::string longLine;
  for (int i = 0; i < 40; ++i) longLine += "word" + std::to_string(i) + " ";
  form.AddLogLine(longLine);
  EXPECT_GT(SendMessageA(log, EM_GETLINECOUNT, 0, 0), 2) << "the line is wider than the pane";
  form.AddLogLine(kLine);
  EXPECT_EQ(Text(), longLine + "\r\n" + kLine + "\r\n");
}

TEST_F(MessageLog, EveryByteOfALineStaysInIt) {
  std::string highBytes;
  for (int byte = 0x80; byte <= 0xFF; ++byte) highBytes += static_cast<char>(byte);
  // Only CR LF ends a line of the player's; a lone CR or LF is part of it.
  const std::string lines[] = {highBytes, "x\ry", "abc\ndef", "a\r\rb"};
  std::string expected;
  for (const std::string& line : lines) {
    form.AddLogLine(line);
    expected += line + "\r\n";
  }
  EXPECT_EQ(Text(), expected);
}

TEST_F(MessageLog, TheNewestLineStaysInView) {
  for (int i = 0; i < 100; ++i) form.AddLogLine(kLine);
  // 100 lines and the empty one after them; the pane shows about 24.
  EXPECT_GT(SendMessageA(log, EM_GETFIRSTVISIBLELINE, 0, 0), 70);
}

}  // namespace
