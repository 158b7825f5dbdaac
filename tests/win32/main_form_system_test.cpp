// What the main window owes the system beyond Wine's view, inside one
// process: the focus shown once the keyboard moves it, colour changes passed
// on to the controls that keep colours, the log as screen readers see it,
// the player's notifications let in past the system's filter that an
// elevated program has for senders of lower integrity, and the TCP link's lines logged when a full
// message queue refused their wake. A hook on this thread sees the messages; the filter call and
// the refused post are caught in the program's imports.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "app/win32/mainunit.h"
#include "import_patch.h"
#include "main_form_design.h"
#include "player/player_contract.h"
#include "player_double/tcp_peer.h"
#include "win32kit/window_text.h"

namespace {

struct SeenMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
};
std::vector<SeenMessage> sentMessages;

LRESULT CALLBACK NoteSentMessages(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (sent.message == WM_CHANGEUISTATE || sent.message == WM_SYSCOLORCHANGE)
      sentMessages.push_back({sent.hwnd, sent.message, sent.wParam});
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class MainFormInProcess : public testing::Test {
 protected:
  MainFormInProcess() {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    sentMessages.clear();
    hook_ = SetWindowsHookExA(WH_CALLWNDPROC, NoteSentMessages, nullptr, GetCurrentThreadId());
  }
  ~MainFormInProcess() override { UnhookWindowsHookEx(hook_); }

  HWND Control(int parentId, int id) const {
    return GetDlgItem(GetDlgItem(form.Window(), parentId), id);
  }
  std::vector<SeenMessage> Seen(UINT message) const {
    std::vector<SeenMessage> matching;
    for (const SeenMessage& one : sentMessages)
      if (one.message == message) matching.push_back(one);
    return matching;
  }

  app::TMainForm form;

 private:
  HHOOK hook_;
};

void SetShift(bool down) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

// Wine 8 keeps no such state (WM_QUERYUISTATE answers 0 whatever was asked),
// so the test looks at the request; on Windows it makes the focus rectangle
// appear (docs/windows-checklist.md).
TEST_F(MainFormInProcess, TabAndShiftTabAskTheWindowToShowTheFocus) {
  form.Show(SW_SHOWNORMAL);
  HWND log = Control(main_form::kGroupBox1.id, main_form::kMSGMemo.id);
  const std::pair<bool, HWND> keys[] = {
      {false, Control(main_form::kPanel1.id, main_form::kInitButton.id)},
      {true, Control(main_form::kPanel1.id, main_form::kTCPDisconnectButton.id)},
  };
  for (const auto& [shift, next] : keys) {
    SCOPED_TRACE(shift ? "Shift+Tab" : "Tab");
    SetFocus(log);
    sentMessages.clear();
    SetShift(shift);
    const MSG tab{log, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(form.PreTranslateMessage(tab));
    SetShift(false);
    EXPECT_EQ(GetFocus(), next);
    const auto requests = Seen(WM_CHANGEUISTATE);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().window, form.Window());
    EXPECT_EQ(requests.front().wParam, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS));
  }
}

TEST_F(MainFormInProcess, AColourChangeReachesTheTrackBarAndTheLog) {
  SendMessageA(form.Window(), WM_SYSCOLORCHANGE, 0, 0);
  std::vector<HWND> told;
  for (const SeenMessage& one : Seen(WM_SYSCOLORCHANGE)) told.push_back(one.window);
  for (const auto& [parent, id] : {std::pair{main_form::kPanel1.id, main_form::kTCPSeekBar.id},
                                   std::pair{main_form::kGroupBox1.id, main_form::kMSGMemo.id}}) {
    HWND control = Control(parent, id);
    EXPECT_NE(std::find(told.begin(), told.end(), control), told.end()) << "control " << id;
  }
}

// Each icon's size on a screen of `dpi`, read from the icon itself.
SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return {};
  BITMAP mask{};
  GetObjectA(info.hbmMask, sizeof mask, &mask);
  BITMAP colour{};
  if (info.hbmColor != nullptr) GetObjectA(info.hbmColor, sizeof colour, &colour);
  DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  // A monochrome icon keeps its image below its mask, in one bitmap.
  return info.hbmColor != nullptr ? SIZE{colour.bmWidth, colour.bmHeight}
                                  : SIZE{mask.bmWidth, mask.bmHeight / 2};
}

// Icons are loaded each at its own size for the window's density: a shared
// load gives on Windows the first cached image whatever size is asked (Wine
// matches by size, so only the reload on a new density can fail here). Read
// in this process, since Wine lets no other process read a program's icons.
// Screen readers (and UI Automation's proxy, which tells a single line from
// several by ES_MULTILINE) see a multi-line text box named after its group
// box, through the standard proxy for edit controls.
TEST_F(MainFormInProcess, ScreenReadersSeeTheLogAsAMultiLineTextNamedAfterItsGroupBox) {
  const HWND log = Control(main_form::kGroupBox1.id, main_form::kMSGMemo.id);
  const auto style = static_cast<DWORD>(GetWindowLongA(log, GWL_STYLE));
  EXPECT_EQ(style & (ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_AUTOHSCROLL | ES_READONLY |
                     WS_VSCROLL | WS_HSCROLL),
            static_cast<DWORD>(ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN));
  form.AddLogLine("Connected");
  CoInitialize(nullptr);
  IAccessible* accessible = nullptr;
  // __uuidof: the library's IID_IAccessible links to an import stub.
  ASSERT_EQ(AccessibleObjectFromWindow(log, OBJID_CLIENT, __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&accessible)),
            S_OK);
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  ASSERT_EQ(accessible->get_accName(self, &name), S_OK);
  EXPECT_EQ(std::wstring(name), L"Tesk Player Messages:");
  SysFreeString(name);
  VARIANT role{};
  EXPECT_EQ(accessible->get_accRole(self, &role), S_OK);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_TEXT);
  BSTR value = nullptr;
  ASSERT_EQ(accessible->get_accValue(self, &value), S_OK);
  EXPECT_EQ(std::wstring(value), L"Connected\r\n");
  SysFreeString(value);
  accessible->Release();
  CoUninitialize();
}

TEST_F(MainFormInProcess, IconsFollowTheWindowsDensity) {
  for (const int dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    RECT suggested;
    GetWindowRect(form.Window(), &suggested);
    SendMessageA(form.Window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    const auto icon = [&](WPARAM kind) {
      return IconSize(reinterpret_cast<HICON>(SendMessageA(form.Window(), WM_GETICON, kind, 0)));
    };
    const SIZE bigSize = icon(ICON_BIG);
    const SIZE smallSize = icon(ICON_SMALL2);
    EXPECT_EQ(bigSize.cx, GetSystemMetricsForDpi(SM_CXICON, static_cast<UINT>(dpi)));
    EXPECT_EQ(bigSize.cy, GetSystemMetricsForDpi(SM_CYICON, static_cast<UINT>(dpi)));
    EXPECT_EQ(smallSize.cx, GetSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(dpi)));
    EXPECT_EQ(smallSize.cy, GetSystemMetricsForDpi(SM_CYSMICON, static_cast<UINT>(dpi)));
  }
}

struct FilterCall {
  HWND window;
  UINT message;
  DWORD action;
};
std::vector<FilterCall> filterCalls;

// Refuses, as a system without message filters would.
BOOL WINAPI NoteFilterChange(HWND window, UINT message, DWORD action, CHANGEFILTERSTRUCT*) {
  filterCalls.push_back({window, message, action});
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return FALSE;
}

// Wine has no integrity levels: whether a normal player's notifications then
// reach the program run elevated is Windows' part (docs/windows-checklist.md).
TEST(MainFormFilter, TheWindowLetsThePlayersNotificationsInAndBearsARefusal) {
  filterCalls.clear();
  const win32test::ImportPatch patch("user32.dll", "ChangeWindowMessageFilterEx",
                                     reinterpret_cast<void*>(&NoteFilterChange));
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  app::TMainForm form;
  ASSERT_EQ(filterCalls.size(), 1u);
  EXPECT_EQ(filterCalls[0].window, form.Window());
  EXPECT_EQ(filterCalls[0].message, player::WM_PLAYER_NOTIFY);
  EXPECT_EQ(filterCalls[0].action, static_cast<DWORD>(MSGFLT_ALLOW));
  EXPECT_NE(form.Window(), nullptr);
}

const win32test::ImportPatch* postPatch = nullptr;
DWORD guiThread = 0;
std::atomic<int> refusedWakes{0};

// Refuses every post from a thread other than the GUI thread, as Windows
// refuses a post to a queue that holds its 10,000 messages already
// (ERROR_NOT_ENOUGH_QUOTA): the reader's wakes.
BOOL WINAPI RefuseOtherThreadsPosts(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (GetCurrentThreadId() != guiThread) {
    ++refusedWakes;
    SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    return FALSE;
  }
  return postPatch->Original<decltype(&PostMessageA)>()(window, message, wParam, lParam);
}

// Wine keeps no limit on a queue's posted messages, so the patch plays the
// full queue.
TEST_F(MainFormInProcess, ALineWhoseWakeTheFullQueueRefusedIsLoggedAfterTheNextMessage) {
  guiThread = GetCurrentThreadId();
  refusedWakes = 0;
  const win32test::ImportPatch patch("user32.dll", "PostMessageA",
                                     reinterpret_cast<void*>(&RefuseOtherThreadsPosts));
  postPatch = &patch;
  playerdouble::Listener player(player::TCP_CONTROL_PORT);
  HWND connect = Control(main_form::kPanel1.id, main_form::kTCPConnectButton.id);
  SendMessageA(form.Window(), WM_COMMAND, MAKEWPARAM(main_form::kTCPConnectButton.id, BN_CLICKED),
               reinterpret_cast<LPARAM>(connect));
  playerdouble::PeerConnection peer = player.Accept();
  ASSERT_TRUE(peer.Send("while the queue was full\r\n"));

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (refusedWakes == 0) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the reader never woke the window";
    Sleep(1);
  }
  HWND log = Control(main_form::kGroupBox1.id, main_form::kMSGMemo.id);
  EXPECT_EQ(win32kit::WindowText(log), "Connected\r\n") << "no wake got through";
  // As the message loop does after each message it handles.
  form.AppendPostedLinesIfWakeFailed();
  EXPECT_EQ(win32kit::WindowText(log), "Connected\r\nwhile the queue was full\r\n");
}

}  // namespace
