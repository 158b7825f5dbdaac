// What a user of the log pane has of the edit control: a screen reader's
// named, editable text, the context menu (read-only too), undo, both clipboard formats, the wheel,
// the caret's width and a drag that scrolls on its own past the edge.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "log_pane_fixture.h"
#include "support/pump.h"

namespace {

using logpane_test::PaneFixture;

void PressWithHeld(HWND pane, int held, WPARAM key) {
  BYTE state[256] = {};
  state[held] = 0x80;
  SetKeyboardState(state);
  SendMessageA(pane, WM_KEYDOWN, key, 0);
  state[held] = 0;
  SetKeyboardState(state);
}

TEST(LogPaneUser, AScreenReaderReadsTheLogAsAnEditableText) {
  CoInitialize(nullptr);
  {
    PaneFixture log;
    logpane::AppendLine(log.Pane(), "OSD Removed");
    logpane::AppendLine(log.Pane(), "Connected");
    IAccessible* accessible = nullptr;
    // __uuidof: the library's IID_IAccessible links to an import stub.
    ASSERT_EQ(AccessibleObjectFromWindow(log.Pane(), OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&accessible)),
              S_OK);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    EXPECT_EQ(accessible->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_TEXT);
    BSTR value = nullptr;
    ASSERT_EQ(accessible->get_accValue(self, &value), S_OK);
    EXPECT_EQ(std::wstring(value), L"OSD Removed\r\nConnected\r\n");
    SysFreeString(value);
    // Named as an edit control is, by a label before it that shows nothing.
    BSTR name = nullptr;
    EXPECT_EQ(accessible->get_accName(self, &name), S_FALSE) << "no name yet";
    logpane::SetAccessibleName(log.Pane(), "Messages");
    ASSERT_EQ(accessible->get_accName(self, &name), S_OK);
    EXPECT_EQ(std::wstring(name), L"Messages");
    SysFreeString(name);
    const HWND label = GetWindow(log.Pane(), GW_HWNDPREV);
    EXPECT_FALSE(IsWindowVisible(label));
    // Its state, read-only among it, comes from the pane's style.
    VARIANT state{};
    ASSERT_EQ(accessible->get_accState(self, &state), S_OK);
    EXPECT_EQ(state.lVal & STATE_SYSTEM_READONLY, 0);
    SendMessageA(log.Pane(), EM_SETREADONLY, TRUE, 0);
    ASSERT_EQ(accessible->get_accState(self, &state), S_OK);
    EXPECT_NE(state.lVal & STATE_SYSTEM_READONLY, 0);
    accessible->Release();
  }
  CoUninitialize();
}

// The context menu's items as a user sees them, read while it is open.
struct MenuSeen {
  std::vector<std::pair<std::string, bool>> items;  // text, enabled
};
MenuSeen seen;
WPARAM keyToChoose = VK_ESCAPE;

void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND menuWindow = FindWindowA("#32768", nullptr);
  if (menuWindow == nullptr) return;
  KillTimer(nullptr, timer);
  const auto menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
  seen.items.clear();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[64] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (text[0] == '\0') continue;  // a separator
    seen.items.emplace_back(text, (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) &
                                   (MF_GRAYED | MF_DISABLED)) == 0);
  }
  PostMessageA(menuWindow, WM_KEYDOWN, keyToChoose, 0);
}

// Opens the context menu as `open` does, reads it, and chooses by `key`.
MenuSeen OpenMenuAndPress(const std::function<void()>& open, WPARAM key) {
  seen = {};
  keyToChoose = key;
  SetTimer(nullptr, 0, 20, ReadOpenMenu);
  open();
  return seen;
}

TEST(LogPaneUser, TheContextMenuIsTheEditControlsWithItemsEnabledAsTheyApply) {
  PaneFixture log;
  logpane::AppendLine(log.Pane(), "one two");
  SetFocus(log.Pane());
  OpenClipboard(log.Pane());
  EmptyClipboard();
  CloseClipboard();
  // Nothing selected, nothing to undo, no text on the clipboard.
  const MenuSeen plain = OpenMenuAndPress(
      [&] {
        SendMessageA(log.Pane(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(log.Pane()),
                     MAKELPARAM(-1, -1));
      },
      VK_ESCAPE);
  const std::vector<std::pair<std::string, bool>> expected{
      {"&Undo", false},  {"Cu&t", false},    {"&Copy", false},
      {"&Paste", false}, {"&Delete", false}, {"Select &All", true}};
  EXPECT_EQ(plain.items, expected);
  // A selection: Cut, Copy and Delete act; Delete by its key letter.
  SendMessageA(log.Pane(), EM_SETSEL, 0, 4);
  const MenuSeen selected = OpenMenuAndPress(
      [&] {
        SendMessageA(log.Pane(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(log.Pane()),
                     MAKELPARAM(20, 20));
      },
      'D');
  ASSERT_EQ(selected.items.size(), 6u);
  EXPECT_TRUE(selected.items[1].second && selected.items[2].second && selected.items[4].second);
  EXPECT_EQ(log.Text(), "two\r\n");
  // Text on the clipboard: Paste acts; Select All by its key letter.
  SendMessageA(log.Pane(), EM_SETSEL, 0, 3);
  SendMessageA(log.Pane(), WM_COPY, 0, 0);
  const MenuSeen clipboard = OpenMenuAndPress(
      [&] {
        SendMessageA(log.Pane(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(log.Pane()),
                     MAKELPARAM(-1, -1));
      },
      'A');
  ASSERT_EQ(clipboard.items.size(), 6u);
  EXPECT_TRUE(clipboard.items[3].second) << "Paste";
  EXPECT_EQ(log.Selection(), std::make_pair(DWORD{0}, static_cast<DWORD>(log.Text().size())));
  // Read-only, with a selection, text on the clipboard and an edit to undo:
  // only Copy and Select All act.
  SendMessageA(log.Pane(), EM_SETSEL, 0, 0);
  SendMessageA(log.Pane(), WM_CHAR, 'x', 1);
  SendMessageA(log.Pane(), EM_SETSEL, 0, 2);
  SendMessageA(log.Pane(), EM_SETREADONLY, TRUE, 0);
  const MenuSeen readOnly = OpenMenuAndPress(
      [&] {
        SendMessageA(log.Pane(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(log.Pane()),
                     MAKELPARAM(-1, -1));
      },
      VK_ESCAPE);
  const std::vector<std::pair<std::string, bool>> onlyCopying{
      {"&Undo", false},  {"Cu&t", false},    {"&Copy", true},
      {"&Paste", false}, {"&Delete", false}, {"Select &All", true}};
  EXPECT_EQ(readOnly.items, onlyCopying);
}

TEST(LogPaneUser, TheRightButtonShiftF10AndTheMenuKeyOpenTheMenu) {
  PaneFixture log;
  logpane::AppendLine(log.Pane(), "text");
  SetFocus(log.Pane());
  const std::vector<std::pair<const char*, std::function<void()>>> ways{
      {"right button",
       [&] {
         PostMessageA(log.Pane(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 5));
         PostMessageA(log.Pane(), WM_RBUTTONUP, 0, MAKELPARAM(10, 5));
       }},
      {"Shift+F10",
       [&] {
         BYTE state[256] = {};
         state[VK_SHIFT] = 0x80;
         SetKeyboardState(state);
         PostMessageA(log.Pane(), WM_SYSKEYDOWN, VK_F10, 0);
         PostMessageA(log.Pane(), WM_SYSKEYUP, VK_F10, 0xC0000000);
       }},
      {"menu key", [&] {
         PostMessageA(log.Pane(), WM_KEYDOWN, VK_APPS, 0);
         PostMessageA(log.Pane(), WM_KEYUP, VK_APPS, 0xC0000000);
       }}};
  for (const auto& [way, open] : ways) {
    const MenuSeen menu = OpenMenuAndPress(
        [&] {
          open();
          e2e::PumpFor(300);
        },
        VK_ESCAPE);
    const BYTE none[256] = {};
    SetKeyboardState(const_cast<BYTE*>(none));
    EXPECT_EQ(menu.items.size(), 6u) << way;
  }
}

TEST(LogPaneUser, UndoTakesBackTheUsersLastEditAndAgainRedoesIt) {
  PaneFixture log;
  logpane::AppendLine(log.Pane(), "line");
  EXPECT_EQ(SendMessageA(log.Pane(), EM_CANUNDO, 0, 0), FALSE) << "an append is no edit";
  for (const char c : std::string("ab")) SendMessageA(log.Pane(), WM_CHAR, c, 1);
  ASSERT_EQ(log.Text(), "line\r\nab");
  EXPECT_EQ(SendMessageA(log.Pane(), EM_CANUNDO, 0, 0), TRUE);
  PressWithHeld(log.Pane(), VK_CONTROL, 'Z');
  SendMessageA(log.Pane(), WM_CHAR, 0x1A, 1);  // Ctrl+Z, as translated
  EXPECT_EQ(log.Text(), "line\r\n");
  EXPECT_EQ(SendMessageA(log.Pane(), EM_UNDO, 0, 0), TRUE);
  EXPECT_EQ(log.Text(), "line\r\nab");
  SendMessageA(log.Pane(), WM_UNDO, 0, 0);
  EXPECT_EQ(log.Text(), "line\r\n");
  SendMessageA(log.Pane(), EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_EQ(SendMessageA(log.Pane(), EM_CANUNDO, 0, 0), FALSE);
  EXPECT_EQ(SendMessageA(log.Pane(), EM_UNDO, 0, 0), FALSE);
  EXPECT_EQ(log.Text(), "line\r\n");
}

TEST(LogPaneUser, CopyPutsUnicodeBesideTheAnsiTextAndPasteTakesTheUnicode) {
  PaneFixture log;
  SendMessageA(log.Pane(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("caf\xE9 \x80"));
  SendMessageA(log.Pane(), EM_SETSEL, 0, -1);
  SendMessageA(log.Pane(), WM_COPY, 0, 0);
  ASSERT_TRUE(OpenClipboard(log.Pane()));
  const auto* wide = static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
  ASSERT_NE(wide, nullptr);
  wchar_t expected[16] = {};
  MultiByteToWideChar(CP_ACP, 0, "caf\xE9 \x80", -1, expected, 16);
  EXPECT_EQ(std::wstring(wide), std::wstring(expected));
  GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
  // Another program's Unicode text, with no 8-bit text beside it.
  EmptyClipboard();
  const std::wstring theirs = L"na\u00EFve";
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (theirs.size() + 1) * sizeof(wchar_t));
  std::wmemcpy(static_cast<wchar_t*>(GlobalLock(memory)), theirs.c_str(), theirs.size() + 1);
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
  SendMessageA(log.Pane(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  SendMessageA(log.Pane(), WM_PASTE, 0, 0);
  EXPECT_EQ(log.Text(), "na\xEFve");
}

// The frame takes what the pane leaves to the system: DefWindowProc hands
// the wheel to the parent.
int wheelsAtFrame = 0;
LRESULT CALLBACK CountWheels(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEWHEEL) ++wheelsAtFrame;
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(LogPaneUser, TheWheelScrollsRowsOrAPageAndLeavesZoomAndSidewaysToTheSystem) {
  PaneFixture log;
  for (int i = 0; i < 80; ++i) logpane::AppendLine(log.Pane(), "line " + std::to_string(i));
  SendMessageA(log.Pane(), EM_SETSEL, 0, 0);
  SendMessageA(log.Pane(), EM_SCROLLCARET, 0, 0);
  UINT saved = 3;
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &saved, 0);
  const auto wheel = [&](int notches, WPARAM keys = 0) {
    SendMessageA(log.Pane(), WM_MOUSEWHEEL, MAKEWPARAM(keys, -notches * WHEEL_DELTA), 0);
  };
  SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, 2, nullptr, 0);
  wheel(1);
  EXPECT_EQ(log.FirstVisibleRow(), 2);
  // One screen a notch, as documented for WHEEL_PAGESCROLL: towards the user
  // shows what is below. (This Wine's edit control scrolls one row, the
  // other way.)
  SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, WHEEL_PAGESCROLL, nullptr, 0);
  const LRESULT page = SendMessageA(log.Pane(), EM_SCROLL, SB_PAGEDOWN, 0) & 0xFFFF;
  ASSERT_GT(page, 1);
  wheel(1);
  EXPECT_EQ(log.FirstVisibleRow(), 2 + 2 * page);
  wheel(-1);
  EXPECT_EQ(log.FirstVisibleRow(), 2 + page);
  SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, saved, nullptr, 0);
  SetWindowLongPtrA(log.Frame(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountWheels));
  wheelsAtFrame = 0;
  const LRESULT before = log.FirstVisibleRow();
  wheel(1, MK_CONTROL);
  wheel(1, MK_SHIFT);
  EXPECT_EQ(log.FirstVisibleRow(), before);
  EXPECT_EQ(wheelsAtFrame, 2);
}

TEST(LogPaneUser, TheCaretIsAsWideAsTheUserAskedCaretsToBe) {
  PaneFixture log;
  DWORD saved = 1;
  SystemParametersInfoA(SPI_GETCARETWIDTH, 0, &saved, 0);
  // This Wine's edit control keeps a 1-pixel caret; Windows' follows the setting.
  for (const DWORD width : {3ul, 1ul}) {
    SystemParametersInfoA(SPI_SETCARETWIDTH, 0, reinterpret_cast<void*>(width), 0);
    SetFocus(log.Frame());
    SetFocus(log.Pane());
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &info));
    EXPECT_EQ(info.hwndCaret, log.Pane());
    EXPECT_EQ(static_cast<DWORD>(info.rcCaret.right - info.rcCaret.left), width);
  }
  SystemParametersInfoA(SPI_SETCARETWIDTH, 0, reinterpret_cast<void*>(saved), 0);
}

TEST(LogPaneUser, ADragPastTheBottomScrollsOnWhileTheButtonIsHeld) {
  PaneFixture log;
  for (int i = 0; i < 80; ++i) logpane::AppendLine(log.Pane(), "line " + std::to_string(i));
  SendMessageA(log.Pane(), EM_SETSEL, 0, 0);
  SendMessageA(log.Pane(), EM_SCROLLCARET, 0, 0);
  RECT client{};
  GetClientRect(log.Pane(), &client);
  SendMessageA(log.Pane(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 3));
  SendMessageA(log.Pane(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, client.bottom + 10));
  const LRESULT afterMove = log.FirstVisibleRow();
  // No more moves: the timer goes on scrolling.
  EXPECT_TRUE(e2e::PumpUntil([&] { return log.FirstVisibleRow() >= afterMove + 3; }, 3000));
  SendMessageA(log.Pane(), WM_LBUTTONUP, 0, MAKELPARAM(5, client.bottom + 10));
  const LRESULT released = log.FirstVisibleRow();
  e2e::PumpFor(300);
  EXPECT_EQ(log.FirstVisibleRow(), released) << "no scrolling once the button is up";
  EXPECT_EQ(log.Selection().first, 0u);
  EXPECT_GT(log.Selection().second, 0u);
}

}  // namespace

TEST(LogPaneUser, DraggingAfterADoubleClickSelectsWholeWords) {
  PaneFixture log;
  SendMessageA(log.Pane(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("alpha beta gamma delta"));
  const auto pointAt = [&](WPARAM offset) {
    const auto place = static_cast<DWORD>(SendMessageA(log.Pane(), EM_POSFROMCHAR, offset, 0));
    return MAKELPARAM(LOWORD(place) + 1, HIWORD(place) + 2);
  };
  SendMessageA(log.Pane(), WM_LBUTTONDOWN, MK_LBUTTON, pointAt(7));
  SendMessageA(log.Pane(), WM_LBUTTONUP, 0, pointAt(7));
  SendMessageA(log.Pane(), WM_LBUTTONDBLCLK, MK_LBUTTON, pointAt(7));
  // The word with the blank after it, as the edit control selects it.
  EXPECT_EQ(log.Selection(), std::make_pair(DWORD{6}, DWORD{11}));
  SendMessageA(log.Pane(), WM_MOUSEMOVE, MK_LBUTTON, pointAt(13));
  SendMessageA(log.Pane(), WM_LBUTTONUP, 0, pointAt(13));
  const auto [start, end] = log.Selection();
  EXPECT_EQ(start, 6u);
  EXPECT_TRUE(end == 16 || end == 17) << "to the end of \"gamma\", not inside it: " << end;
}
