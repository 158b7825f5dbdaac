// The log in a double-byte code page (932, Japanese), in a prefix whose
// system locale has it: a Shift-JIS line from the player stays whole, and
// Backspace, Delete, Left and typed characters work in whole characters.
// Across processes the log's text passes through Unicode, which keeps every
// whole character; a lone lead byte would come back as 0x81 0x45.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "main_form_design.h"
#include "support/client_process.h"
#include "support/log_watch.h"
#include "support/player_listener.h"
#include "support/posted_input.h"
#include "support/pump.h"
#include "support/tcp_link_log.h"
#include "win32kit/bounded_send.h"

namespace {

using e2e::ClientProcess;
using e2e::LogBecomes;
using e2e::LogStays;

using e2e::kConnected;

class CodePage932 : public testing::Test {
 protected:
  CodePage932() {
    client_.ClickAndWait(main_form::kTCPConnectButton.id);
    EXPECT_TRUE(player_.Accept());
  }
  ~CodePage932() override { EXPECT_EQ(client_.CloseAndWait(), 0u); }

  HWND Log() const { return client_.Control(main_form::kMSGMemo.id); }
  void PlaceCaret(std::size_t offset) const {
    win32kit::SendBounded(Log(), EM_SETSEL, offset, static_cast<LPARAM>(offset));
  }

  e2e::PlayerListener player_;
  ClientProcess client_;
};

TEST_F(CodePage932, EditingKeysTakeWholeCharactersOfAShiftJisLine) {
  ASSERT_EQ(GetACP(), 932u) << "the prefix's system locale";
  // a, HIRAGANA A, b, KATAKANA SO (its trail byte is the backslash), c.
  const std::string line =
      "a\x82\xA0"
      "b\x83\x5C"
      "c";
  ASSERT_TRUE(player_.Send(line + "\r\n"));
  ASSERT_TRUE(LogBecomes(client_, kConnected + line + "\r\n"));
  const std::size_t start = kConnected.size();
  // Backspace after the hiragana takes both of its bytes.
  PlaceCaret(start + 3);
  e2e::PostKeyPress(Log(), VK_BACK);
  EXPECT_TRUE(LogBecomes(client_, kConnected + "ab\x83\x5C"
                                               "c\r\n"));
  // Delete before the katakana takes both of its bytes, the backslash too.
  PlaceCaret(start + 2);
  e2e::PostKeyPress(Log(), VK_DELETE);
  EXPECT_TRUE(LogBecomes(client_, kConnected + "abc\r\n"));
  // A typed double-byte character comes as two characters, lead byte first.
  PlaceCaret(start + 3);
  PostMessageA(Log(), WM_CHAR, 0x88, 1);
  PostMessageA(Log(), WM_CHAR, 0x9F, 1);
  EXPECT_TRUE(LogBecomes(client_, kConnected + "abc\x88\x9F\r\n"));
  // Left from the end of the line steps over the whole character.
  PlaceCaret(start + 5);
  e2e::PostKeyPress(Log(), VK_LEFT);
  e2e::PostKeyPress(Log(), VK_DELETE);
  EXPECT_TRUE(LogBecomes(client_, kConnected + "abc\r\n"));
  EXPECT_TRUE(LogStays(client_, kConnected + "abc\r\n"));
}

}  // namespace
