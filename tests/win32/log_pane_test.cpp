// The log pane beside an edit control made as the log used to be, in one
// process: the same messages must get the same answers, so that programs and
// screen readers that read an edit control read the pane alike.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "app/win32/form_font.h"
#include "logpane/win32/log_pane.h"
#include "win32kit/owners.h"

namespace {

// Holds an edit control and a log pane side by side in one frame, with the same styles, size and
// font, so that a difference in their answers comes from the controls and not from their setup.
// The edit control is the reference: in pairs of answers it comes first and the pane second.
class LogPaneBesideEdit : public testing::Test {
 protected:
  LogPaneBesideEdit() {
    // The window class has to exist before CreateWindowExA can name it.
    logpane::RegisterLogPaneClass(nullptr);
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    frame_ = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 400,
                             nullptr, nullptr, instance, nullptr);
    edit_ = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                            WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                            0, 0, 300, 200, frame_, nullptr, instance, nullptr);
    pane_ = CreateWindowExA(WS_EX_CLIENTEDGE, logpane::kLogPaneClass, "",
                            WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                            300, 0, 300, 200, frame_, nullptr, instance, nullptr);
    // Rows wrap by the font's widths, so line numbers and positions can be compared only while
    // both boxes use the same font. A limit of 0 asks the edit control for its largest text size.
    for (HWND box : {edit_, pane_}) {
      SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
      SendMessageA(box, EM_LIMITTEXT, 0, 0);
    }
  }
  // Destroying the frame destroys both children with it. This body runs before the members go, so
  // the font is still there while the windows exist.
  ~LogPaneBesideEdit() override { DestroyWindow(frame_); }

  // The edit control's answer and the pane's.
  std::pair<LRESULT, LRESULT> Both(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    // Braces fix the order: the edit control handles the message first, then the pane. Both get
    // the same lParam, so a message that writes through it would leave only the pane's result;
    // such messages are sent separately.
    return {SendMessageA(edit_, message, wParam, lParam),
            SendMessageA(pane_, message, wParam, lParam)};
  }
  void SetBoth(const std::string& text) {
    Both(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  static std::string Text(HWND box) {
    // The reported length leaves out the terminating zero, which WM_GETTEXT needs room for. It
    // returns the count without that zero, so for "abc" the buffer has 4 bytes and is cut back to
    // 3.
    std::string text(static_cast<std::size_t>(SendMessageA(box, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        SendMessageA(box, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
  }
  static std::pair<DWORD, DWORD> Selection(HWND box) {
    DWORD start = 0, end = 0;
    // The offsets are taken through pointers because the message's return value has only 16 bits
    // for each.
    SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  void ExpectSameState(const std::string& what) {
    EXPECT_EQ(Text(pane_), Text(edit_)) << what;
    EXPECT_EQ(Selection(pane_), Selection(edit_)) << what;
  }

  win32kit::Font font_{app::CreateFormFont(app::kDesignDpi)};
  HWND frame_ = nullptr;
  HWND edit_ = nullptr;
  HWND pane_ = nullptr;
};

TEST_F(LogPaneBesideEdit, TextAndLinesReadAsFromTheEditControl) {
  // A lone LF, which this Wine's edit control takes for a line break, is a
  // character of its line in the pane: the text stays what was received.
  const std::vector<std::string> texts{
      "", "one\r\ntwo", "abc\rdef\r\n\r\nxy\r\n", "\xE9t\xE9 \xFF\x80 bytes\r\n",
      "a long line of words that the pane's width cannot hold on one row, so it wraps "
      "into several rows of the text box\r\nand a short one"};
  for (const std::string& text : texts) {
    SetBoth(text);
    EXPECT_EQ(Text(pane_), text);
    const auto [editLines, paneLines] = Both(EM_GETLINECOUNT);
    // Stops the test here on a mismatch, since the loop below uses one count for both boxes.
    ASSERT_EQ(paneLines, editLines) << text;
    // Goes one line past the last, to compare the answers for a line that does not exist; that
    // round ends after the index check.
    for (LRESULT line = 0; line <= paneLines; ++line) {
      const auto index = Both(EM_LINEINDEX, line);
      EXPECT_EQ(index.second, index.first) << text << " line " << line;
      if (line == paneLines) continue;
      EXPECT_EQ(Both(EM_LINELENGTH, index.first).second, Both(EM_LINELENGTH, index.first).first)
          << text << " line " << line;
      char editLine[300] = {}, paneLine[300] = {};
      editLine[0] = paneLine[0] = static_cast<char>(sizeof editLine - 1);
      const LRESULT editCount =
          SendMessageA(edit_, EM_GETLINE, line, reinterpret_cast<LPARAM>(editLine));
      const LRESULT paneCount =
          SendMessageA(pane_, EM_GETLINE, line, reinterpret_cast<LPARAM>(paneLine));
      // EM_GETLINE writes no terminating zero, so the strings are built from the returned counts.
      EXPECT_EQ(std::string(paneLine, paneCount), std::string(editLine, editCount));
    }
    // Past the end there is no line: 0, as documented (this Wine's edit
    // control answers the last line's length).
    EXPECT_EQ(SendMessageA(pane_, EM_LINELENGTH, text.size() + 1, 0), 0) << text;
    for (WPARAM offset = 0; offset <= text.size(); ++offset) {
      const auto line = Both(EM_LINEFROMCHAR, offset);
      EXPECT_EQ(line.second, line.first) << text << " offset " << offset;
      // At a line break this Wine's edit control answers the row's left
      // edge; the pane answers, as documented, just after the row's text.
      if (offset == text.size() || text[offset] == '\r' || text[offset] == '\n') continue;
      // The answer packs x and y into one number, relative to the box's own client area, so the
      // pane's place further right in the frame does not matter.
      const auto place = Both(EM_POSFROMCHAR, offset);
      EXPECT_EQ(place.second, place.first) << text << " offset " << offset;
    }
  }
}

TEST_F(LogPaneBesideEdit, SelectionAndReplacementAsInTheEditControl) {
  // The text below is 20 characters long. The pairs are a plain range, a reversed one, the whole
  // text, offsets past the end, a start of -1, which drops the selection, and an empty selection
  // at the start of "second".
  const std::vector<std::pair<WPARAM, LPARAM>> selections{
      {2, 5}, {5, 2}, {0, static_cast<LPARAM>(-1)}, {999, 999}, {static_cast<WPARAM>(-1), 0},
      {7, 7}};
  for (const auto& [start, end] : selections) {
    SetBoth("first\r\nsecond\r\nthird");
    // Gives both boxes the same known caret, which matters for the start of -1, as that pair names
    // no new place.
    Both(EM_SETSEL, 4, 4);
    Both(EM_SETSEL, start, end);
    ExpectSameState("EM_SETSEL " + std::to_string(start) + ", " + std::to_string(end));
    Both(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("new\r\nbytes"));
    ExpectSameState("EM_REPLACESEL after EM_SETSEL " + std::to_string(start));
    EXPECT_EQ(Both(EM_GETMODIFY).second, Both(EM_GETMODIFY).first);
  }
}

TEST_F(LogPaneBesideEdit, TypingAndEditingKeysAsInTheEditControl) {
  SetBoth("one two\r\nthree");
  Both(EM_SETSEL, 5, 5);
  // The caret starts between "t" and "w" of "two". After x, Enter and y, the two Left keys step
  // over y and then over the whole CR LF, so the backspace removes x. End and two Rights cross the
  // break again and Delete takes the w.
  const std::vector<std::pair<UINT, WPARAM>> input{
      {WM_CHAR, 'x'},           {WM_CHAR, '\r'},        {WM_CHAR, 'y'},
      {WM_KEYDOWN, VK_LEFT},    {WM_KEYDOWN, VK_LEFT},  {WM_CHAR, '\b'},
      {WM_KEYDOWN, VK_END},     {WM_KEYDOWN, VK_RIGHT}, {WM_KEYDOWN, VK_RIGHT},
      {WM_KEYDOWN, VK_DELETE},  {WM_KEYDOWN, VK_HOME},  {WM_CHAR, 'z'},
      {WM_CHAR, 1 /* Ctrl+A */}};
  for (const auto& [message, key] : input) {
    Both(message, key);
    // Checked after each input, so the first key that makes the boxes differ is the one named.
    ExpectSameState((message == WM_CHAR ? "char " : "key ") + std::to_string(key));
  }
  // Keys with Shift or Ctrl held, as the thread's key state tells them.
  const std::vector<std::pair<int, WPARAM>> chords{{VK_SHIFT, VK_LEFT},   {VK_SHIFT, VK_HOME},
                                                   {VK_CONTROL, VK_END},  {VK_SHIFT, VK_UP},
                                                   {VK_CONTROL, VK_HOME}, {VK_SHIFT, VK_END}};
  for (const auto& [held, key] : chords) {
    BYTE state[256] = {};
    // The high bit marks a key as down. SendMessageA handles the key before it returns, so the
    // state can be cleared straight afterwards and does not leak into the next chord.
    state[held] = 0x80;
    SetKeyboardState(state);
    Both(WM_KEYDOWN, key);
    state[held] = 0;
    SetKeyboardState(state);
    ExpectSameState("key " + std::to_string(key) + " with " + std::to_string(held));
  }
  // Ctrl+A selects the whole text (this Wine's edit control does not).
  BYTE state[256] = {};
  state[VK_CONTROL] = 0x80;
  SetKeyboardState(state);
  SendMessageA(pane_, WM_KEYDOWN, 'A', 0);
  state[VK_CONTROL] = 0;
  SetKeyboardState(state);
  EXPECT_EQ(Selection(pane_), std::make_pair(DWORD{0}, static_cast<DWORD>(Text(pane_).size())));
}

TEST_F(LogPaneBesideEdit, CopiedTextPastesIntoTheEditControlByteForByte) {
  const std::string text = "a\rb\xE9\r\nc";
  SendMessageA(pane_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageA(pane_, EM_SETSEL, 0, -1);
  SendMessageA(pane_, WM_COPY, 0, 0);
  SendMessageA(edit_, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(edit_), text);
  // Offsets 1 to 3 hold the lone CR and the b. Cutting them and pasting at the start shows that a
  // CR without LF survives both ways.
  SendMessageA(pane_, EM_SETSEL, 1, 3);
  SendMessageA(pane_, WM_CUT, 0, 0);
  SendMessageA(pane_, EM_SETSEL, 0, 0);
  SendMessageA(pane_, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(pane_), "\rba\xE9\r\nc");
}

TEST_F(LogPaneBesideEdit, AppendsKeepTheNewestLineInViewAsTheEditControlScrolls) {
  for (int i = 0; i < 60; ++i) {
    const std::string line = "line " + std::to_string(i) + "\r\n";
    // AppendLine adds the line break itself, so the CR LF is cut off here; the edit control gets
    // it as part of its text.
    logpane::AppendLine(pane_, line.substr(0, line.size() - 2));
    const auto end = static_cast<WPARAM>(SendMessageA(edit_, WM_GETTEXTLENGTH, 0, 0));
    SendMessageA(edit_, EM_SETSEL, end, end);
    SendMessageA(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
    SendMessageA(edit_, EM_SCROLLCARET, 0, 0);
  }
  // Includes the selection: the pane's caret must also end up behind the last line.
  ExpectSameState("after the appends");
  EXPECT_EQ(Both(EM_GETFIRSTVISIBLELINE).second, Both(EM_GETFIRSTVISIBLELINE).first);
  const auto lastCharacter = static_cast<WPARAM>(SendMessageA(pane_, WM_GETTEXTLENGTH, 0, 0)) - 3;
  const auto place = Both(EM_POSFROMCHAR, lastCharacter);
  EXPECT_EQ(place.second, place.first) << "the newest line's place in view";
}

}  // namespace
