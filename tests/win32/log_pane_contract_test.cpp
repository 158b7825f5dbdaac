// The multi-line edit control's contract, the pane beside the edit control:
// its style and return values, its dialog codes, its text rectangle by
// border, size and margins, its notifications as sequences, and its editing
// by a word-break procedure, read-only and inside a dialog.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "side_by_side.h"
#include "win32kit/owners.h"

namespace {

using side_by_side::Case;
using side_by_side::Hex;
using side_by_side::kLogStyle;
using side_by_side::Probe;

// Thirty short lines: more than a box of 100 pixels shows.
std::string ThirtyLines() {
  std::string text;
  // Each line ends in its own break, so the caret can stand on an empty 31st row after the last
  // one. The text is 10 * 8 + 20 * 9 = 260 characters long.
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

LRESULT DialogCodeFor(const Probe& p, WPARAM key) {
  // WM_GETDLGCODE takes the key twice, in wParam and in the MSG that lParam points to. Repeat
  // count, scan code, time and point stay zero: only the window, the message and the key matter to
  // the cases here.
  MSG keyDown{p.Box(), WM_KEYDOWN, key, 0, 0, {}};
  return p.Send(WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&keyDown));
}

// A dialog asks for the code with a key's message: from then on the box is
// in a dialog.
void PutInADialog(const Probe& p) { DialogCodeFor(p, VK_ESCAPE); }

// Its address is what the EM_GETWORDBREAKPROC case looks for. CommaWords is the procedure that the
// wrapping and word-key cases run.
int CALLBACK NoWordBreak(char*, int, int, int) { return 0; }

// 26 letters in each case, 52 in all. The measurement of the average width passes 52 and divides
// by 26, so these numbers change together with the string.
constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Commas are the only delimiters: a word begins after each.
int CALLBACK CommaWords(char* text, int at, int count, int code) {
  // WB_ISDELIMITER asks a yes or no question about one character; the other codes ask for a
  // position. The check against count comes first, so that a position at the end of the text reads
  // nothing.
  if (code == WB_ISDELIMITER) return at < count && text[at] == ',';
  // A position past the end counts as the end, so that both searches below stay within count
  // characters.
  int to = std::min(at, count);
  if (code == WB_LEFT) {
    // The step back comes before the search: at the start of a word the character before is
    // already a comma, and the search would stay where it is. In "aaaa,bbbb", 5 becomes 4 and then
    // runs down to 0.
    if (to > 0) --to;
    while (to > 0 && text[to - 1] != ',') --to;
    // The position is either 0 or just after a comma, which is where a word starts.
    return to;
  }
  while (to < count && text[to] != ',') ++to;
  while (to < count && text[to] == ',') ++to;
  // Every code but WB_ISDELIMITER and WB_LEFT ends here. The first loop leaves the word and the
  // second passes its commas, however many: in "aaaa,bbbb", 0 goes to 4 and then to 5. Without
  // another comma the answer is count.
  return to;
}

// What a box answers while it is being made, between WM_NCCREATE and
// WM_CREATE: its class's procedure under a class of the test's own.
WNDPROC madeBy = nullptr;
// Written by AskEarly in the middle of CreateWindowExA and read by AnswersWhileMade after it. A
// plain window procedure has no parameter for the test's own data, so both go through variables of
// the file.
std::string answeredEarly;

// Passes each message to madeBy and adds its questions at WM_NCCREATE alone. The questions are
// messages to the same window and come through here again, but as other messages, so they go
// straight on to madeBy.
LRESULT CALLBACK AskEarly(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The class's procedure goes first, so that whatever it sets up at WM_NCCREATE is there when the
  // questions come. CallWindowProcA is needed because the value read from the class may be a
  // handle to a procedure and not its address.
  const LRESULT result = CallWindowProcA(madeBy, window, message, wParam, lParam);
  if (message == WM_NCCREATE) {
    // Ones and not zeros: the expected "0,0,0,0" then shows that EM_GETRECT wrote the rectangle,
    // and not that it left it alone.
    RECT format{1, 1, 1, 1};
    SendMessageA(window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const LRESULT selected = SendMessageA(window, EM_SETSEL, 0, 0);
    const LRESULT scrolled = SendMessageA(window, EM_LINESCROLL, 1, 1);
    answeredEarly = std::to_string(format.left) + "," + std::to_string(format.top) + "," +
                    std::to_string(format.right) + "," + std::to_string(format.bottom) + " " +
                    Hex(selected) + " " + Hex(scrolled);
  }
  // The result is the class's own. At WM_NCCREATE it decides whether the window is made at all:
  // FALSE ends CreateWindowExA.
  return result;
}

// Builds a second class around the procedure of the probe's box and makes one window of it. Taking
// name, extra bytes and procedure from the box itself lets the same code question the edit control
// and the pane.
std::string AnswersWhileMade(const Probe& p) {
  char className[64] = {};
  GetClassNameA(p.Box(), className, sizeof className);
  // The box's class name is part of the new one, so the edit control and the pane get a class
  // each. If the same box class comes a second time, RegisterClassA fails and the class registered
  // before serves, with the same AskEarly.
  const std::string early = std::string("QuillomarexEarly") + className;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = AskEarly;
  // The borrowed procedure may keep its state in the window's extra bytes, so the new class must
  // offer as many as the class it was written for.
  windowClass.cbWndExtra = static_cast<int>(GetClassLongPtrA(p.Box(), GCL_CBWNDEXTRA));
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = early.c_str();
  RegisterClassA(&windowClass);
  // Must be set before CreateWindowExA, whose first message already goes through AskEarly to
  // madeBy.
  madeBy = reinterpret_cast<WNDPROC>(GetClassLongPtrA(p.Box(), GCLP_WNDPROC));
  // Stays as the answer if WM_NCCREATE does not arrive, so that a failed creation cannot pass with
  // the answer of an earlier box.
  answeredEarly = "not made";
  // The window is needed only for being made: the questions are asked and answered before
  // CreateWindowExA returns, so it can be destroyed at once.
  DestroyWindow(CreateWindowExA(0, early.c_str(), "", WS_CHILD | kLogStyle, 0, 0, 100, 100,
                                p.Parent(), nullptr, windowClass.hInstance, nullptr));
  return answeredEarly;
}

// Sends the actions one after another to the same text, each from where the one before left the
// view, and joins the answers with spaces. The order of the actions is therefore part of a case.
std::string ScrollAnswers(Probe& p, const char* text, std::vector<WPARAM> actions) {
  p.SetText(text);
  std::string answers;
  for (const WPARAM action : actions)
    answers += (answers.empty() ? "" : " ") + Hex(p.Send(EM_SCROLL, action));
  return answers;
}

TEST(LogPaneContract, StyleReturnValuesAndDialogCodesAsTheEditControls) {
  std::vector<Case> cases{
      {.name = "the style says: multi-line, scrolls down, wants Enter",
       .run =
           [](Probe& p) {
             // Only the bits listed are compared, so visibility, the child style and a border play
             // no part. A bit added to kLogStyle must be added to this mask as well, or the answer
             // lacks it and the case fails.
             return Hex(GetWindowLongA(p.Box(), GWL_STYLE) &
                        (ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN |
                         ES_READONLY | WS_VSCROLL | WS_HSCROLL));
           },
       .windows = Hex(kLogStyle)},
      {.name = "between WM_NCCREATE and WM_CREATE: no text rectangle; EM_SETSEL, EM_LINESCROLL 1",
       .run = AnswersWhileMade,
       .windows = "0,0,0,0 0x1 0x1"},
      {.name = "WM_GETDLGCODE without a message",
       .run = [](Probe& p) { return Hex(p.Send(WM_GETDLGCODE)); },
       .windows = "0x8d"},
      {.name = "WM_GETDLGCODE without ES_MULTILINE",
       .run = [](Probe& p) { return Hex(DialogCodeFor(p, VK_RETURN)); },
       .windows = "0x89",
       .style = ES_AUTOVSCROLL},
      {.name = "EM_SETSEL returns 1",
       .run = [](Probe& p) { return Hex(p.Send(EM_SETSEL, 0, 0)); },
       .windows = "0x1"},
      {.name = "EM_REPLACESEL returns 1",
       .run =
           [](Probe& p) { return Hex(p.Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("a"))); },
       .windows = "0x1"},
      {.name = "WM_CHAR returns 1",
       .run = [](Probe& p) { return Hex(p.Send(WM_CHAR, 'a', 1)); },
       .windows = "0x1"},
      {.name = "WM_KEYDOWN returns 1",
       .run = [](Probe& p) { return Hex(p.Send(WM_KEYDOWN, VK_RETURN, 0x1c0001)); },
       .windows = "0x1"},
      {.name = "WM_SETTEXT returns TRUE",
       .run = [](Probe& p) { return Hex(p.Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("a"))); },
       .windows = "0x1"},
      {.name = "EM_GETLIMITTEXT after EM_LIMITTEXT 0",
       .run =
           [](Probe& p) {
             // A limit of 0 asks for the largest one. The answer is written as a decimal LRESULT:
             // 4294967295 is 0xffffffff, a positive number where LRESULT has 64 bits.
             p.Send(EM_LIMITTEXT, 0);
             return std::to_string(p.Send(EM_GETLIMITTEXT));
           },
       .windows = "4294967295"},
      {.name = "EM_SETREADONLY sets and clears ES_READONLY, answering 1",
       .run =
           [](Probe& p) {
             // Reads the style bit back from the window, so that the case sees the effect of
             // EM_SETREADONLY besides its return value.
             const auto readOnly = [&] {
               return (GetWindowLongA(p.Box(), GWL_STYLE) & ES_READONLY) != 0 ? " read-only"
                                                                              : " editable";
             };
             // Sending and reading the style are separate statements. In one sum the compiler
             // could choose which call runs first, and the style might be read before the message
             // changed it.
             std::string answer = Hex(p.Send(EM_SETREADONLY, TRUE));
             answer += readOnly();
             answer += " " + Hex(p.Send(EM_SETREADONLY, FALSE));
             return answer + readOnly();
           },
       .windows = "0x1 read-only 0x1 editable"},
      {.name = "EM_GETWORDBREAKPROC none, EM_SETWORDBREAKPROC 1, kept, taken back",
       .run =
           [](Probe& p) {
             // The address of NoWordBreak differs between builds and runs, so it is turned into a
             // word that the expected text can hold. Another value is shown as a number, 0x0 where
             // no procedure is set.
             const auto kept = [&] {
               const LRESULT procedure = p.Send(EM_GETWORDBREAKPROC);
               return procedure == reinterpret_cast<LRESULT>(&NoWordBreak) ? std::string("kept")
                                                                           : Hex(procedure);
             };
             std::string answer = kept();
             answer +=
                 " " + Hex(p.Send(EM_SETWORDBREAKPROC, 0, reinterpret_cast<LPARAM>(&NoWordBreak)));
             answer += " " + kept();
             // A null procedure takes the box back to its own word breaking, after which
             // EM_GETWORDBREAKPROC answers 0 again.
             answer += " " + Hex(p.Send(EM_SETWORDBREAKPROC, 0, 0));
             return answer + " " + kept();
           },
       .windows = "0x0 0x1 kept 0x1 0x0"},
  };
  // Every key, Tab and Escape among them, is a multi-line edit control's.
  for (const WPARAM key :
       {WPARAM{VK_TAB}, WPARAM{VK_ESCAPE}, WPARAM{VK_RETURN}, WPARAM{VK_BACK}, WPARAM{'A'}}) {
    // The key is captured by value, since the case runs after the loop variable is gone, and is
    // written into the answer because the five cases share a name. 0x8d is DLGC_WANTCHARS 0x80,
    // DLGC_HASSETSEL 0x08, DLGC_WANTALLKEYS 0x04 and DLGC_WANTARROWS 0x01; without ES_MULTILINE
    // the 0x04 falls away and 0x89 remains.
    cases.push_back(
        {.name = "WM_GETDLGCODE for a key",
         .run =
             [key](Probe& p) { return Hex(DialogCodeFor(p, key)) + " key " + std::to_string(key); },
         .windows = "0x8d key " + std::to_string(key)});
  }
  // EM_SCROLL in a box of 100 by 100: nothing moves, nothing is claimed.
  const std::string lines = ThirtyLines();
  // EM_SCROLL answers with TRUE in the high word and the rows moved in the low word when something
  // moved: 0x10001 is one row down, 0x1ffff is one row up, since 0xffff is -1 in 16 bits. Where
  // nothing moves the whole answer is 0.
  cases.insert(
      cases.end(),
      {{.name = "EM_SCROLL on one character: pages and lines either way",
        .run =
            [](Probe& p) {
              return ScrollAnswers(p, "a", {SB_PAGEDOWN, SB_PAGEUP, SB_LINEUP, SB_LINEDOWN});
            },
        .windows = "0x0 0x0 0x0 0x0",
        .size = {100, 100}},
       {.name = "EM_SCROLL a page down on two lines",
        .run = [](Probe& p) { return ScrollAnswers(p, "Test\r\nText", {SB_PAGEDOWN}); },
        .windows = "0x0",
        .size = {100, 100}},
       {.name = "EM_SCROLL on thirty lines: a line down, a line up, a line up at the top",
        .run =
            [lines](Probe& p) {
              // The second action undoes the first, so the third finds the view at the top again
              // and has nowhere to go.
              return ScrollAnswers(p, lines.c_str(), {SB_LINEDOWN, SB_LINEUP, SB_LINEUP});
            },
        .windows = "0x10001 0x1ffff 0x0",
        .size = {100, 100}},
       {.name = "EM_SCROLL a line down at the end",
        .run =
            [lines](Probe& p) {
              p.SetText(lines.c_str());
              // The caret goes behind the last line break, to the empty last row, and
              // EM_SCROLLCARET then brings that row into view. Only from there does a line down
              // have nothing left to show.
              p.Select(static_cast<int>(lines.size()), static_cast<int>(lines.size()));
              p.Send(EM_SCROLLCARET);
              return Hex(p.Send(EM_SCROLL, SB_LINEDOWN));
            },
        .windows = "0x0",
        .size = {100, 100}}});
  side_by_side::Compare("style, return values and dialog codes", cases);

  // Out of the contract: no local memory handle holds the pane's text, and
  // it answers as an edit control that has none.
  Probe pane(side_by_side::Kind::Pane, kLogStyle, WS_EX_CLIENTEDGE, {200, 100});
  // These checks look at the pane alone, because an edit control answers EM_GETHANDLE with the
  // handle of its text and takes the block that EM_SETHANDLE gives it.
  pane.SetText("text");
  EXPECT_EQ(pane.Send(EM_GETHANDLE), 0);
  // A real movable block is handed over, so that a pane that took it for its text would show it in
  // the text read back.
  pane.Send(EM_SETHANDLE, reinterpret_cast<WPARAM>(LocalAlloc(LMEM_MOVEABLE, 8)));
  EXPECT_EQ(pane.Text(), "text");
}

// Windows' rule for the formatting rectangle, as its conformance tests
// measure it with the system font: a box without a border starts its text
// at the top left corner; a plain border takes two pixels across, and two
// above once the box is two rows' worth of those pixels taller than a row;
// a sunken edge takes one, above once the box is a row and two pixels high.
struct Border {
  const char* name;
  DWORD style, exStyle;
  // across is the room left of the text without the margin. above holds only from aboveFrom pixels
  // more than one row; below that the text starts at 0. A plain border has 2 from 4 on: 3 extra
  // pixels give top 0, and 4 give top 2.
  int across, above, aboveFrom;
};

TEST(LogPaneContract, TheTextRectangleFollowsBorderSizeAndMargins) {
  TEXTMETRICA system{};
  {
    // The block ends the selection before the device context, in the reverse order of their
    // declaration, and both before a box is made.
    const win32kit::WindowDc screen(nullptr);
    const win32kit::SelectedObject selected(screen.Get(), GetStockObject(SYSTEM_FONT));
    GetTextMetricsA(screen.Get(), &system);
  }
  const int row = system.tmHeight;
  std::vector<Case> cases;
  const Border borders[] = {
      {"no border", 0, 0, 0, 0, 0},
      {"WS_BORDER", WS_BORDER, 0, 2, 2, 4},
      {"WS_EX_CLIENTEDGE", 0, WS_EX_CLIENTEDGE, 1, 1, 2},
      {"WS_BORDER and WS_EX_CLIENTEDGE", WS_BORDER, WS_EX_CLIENTEDGE, 1, 1, 2}};
  for (const Border& border : borders) {
    // The heights lie on both sides of each threshold, 1 and 2 for the sunken edge and 3 and 4 for
    // the plain border, so that a rule that is off by one pixel fails.
    for (const int extra : {0, 1, 2, 3, 4, 6, 10}) {
      const int top = extra >= border.aboveFrom ? border.above : 0;
      cases.push_back(
          {.name = border.name,
           .run =
               [height = row + extra](Probe& p) {
                 // The font comes before the height: the expected values count in rows of the
                 // system font, so the box must already have it when it is made a row and a few
                 // pixels high.
                 p.Send(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), FALSE);
                 p.SetClientHeight(height);
                 RECT format{};
                 p.Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
                 // The left margin is taken off below, so that "left" is the border's room alone
                 // and the expected value does not depend on the margins the font brings.
                 const int margin = LOWORD(p.Send(EM_GETMARGINS));
                 return "height " + std::to_string(height) + ": top " + std::to_string(format.top) +
                        ", " + std::to_string(format.bottom - format.top) + " high, left " +
                        std::to_string(format.left - margin);
               },
           .windows = "height " + std::to_string(row + extra) + ": top " + std::to_string(top) +
                      ", " + std::to_string(row) + " high, left " + std::to_string(border.across),
           .style = kLogStyle | border.style,
           .exStyle = border.exStyle,
           .size = {300, 300}});
    }
  }
  side_by_side::Compare("the text rectangle by border and size", cases);

  // Margins: none for a bitmap font, half an average character each side for
  // an outline font (as wide as the conformance tests measure it), where the
  // box is wide enough for both and two characters more.
  const win32kit::Font outline(CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                           ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                           DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma"));
  int average = 0;
  {
    const win32kit::WindowDc screen(nullptr);
    const win32kit::SelectedObject selected(screen.Get(), outline.Get());
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen.Get(), &metrics);
    // The margins expected below hold for an outline font only. If a bitmap font stands in for
    // Tahoma, the test ends here instead of failing in each case that follows.
    ASSERT_NE(metrics.tmPitchAndFamily & TMPF_TRUETYPE, 0) << "Tahoma is an outline font here";
    SIZE letters{};
    GetTextExtentPoint32A(screen.Get(), kAlphabet, 52, &letters);
    // The width of 52 letters divided by 26 is twice the average, and adding 1 before halving
    // rounds it up. A width of 291 pixels gives 11, then 12 / 2 = 6, while halving 11 alone would
    // give 5.
    average = (letters.cx / 26 + 1) / 2;
  }
  // The handle stays owned by outline. WM_SETFONT does not pass ownership to the box, so outline
  // has to live until the last Compare of this test is done.
  const HFONT outlineFont = outline.Get();
  const auto margins = [](Probe& p) {
    const LRESULT both = p.Send(EM_GETMARGINS);
    return std::to_string(LOWORD(both)) + "," + std::to_string(HIWORD(both));
  };
  // which says the sides to set; the word of a side that is not named is ignored. EC_USEFONTINFO
  // goes in as the value of a side, in place of a width.
  const auto setMargins = [](Probe& p, WPARAM which, int left, int right) {
    p.Send(EM_SETMARGINS, which, MAKELPARAM(left, right));
  };
  // Whole pixels on each side: an average of 6 gives "3,3", and so does an average of 7.
  const std::string fontMargins = std::to_string(average / 2) + "," + std::to_string(average / 2);
  cases = {
      {.name = "WM_SETFONT with a bitmap font: no margins",
       .run =
           [&](Probe& p) {
             // Margins of 3 and 4 are set first, so that "0,0" shows that WM_SETFONT took them
             // away and not that there were none.
             setMargins(p, EC_LEFTMARGIN | EC_RIGHTMARGIN, 3, 4);
             p.Send(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), FALSE);
             return margins(p);
           },
       .windows = "0,0",
       .size = {300, 100}},
      {.name = "WM_SETFONT with an outline font: the font's margins",
       .run =
           [&](Probe& p) {
             p.Send(WM_SETFONT, reinterpret_cast<WPARAM>(outlineFont), FALSE);
             return margins(p);
           },
       .windows = fontMargins,
       .size = {300, 100}},
      {.name = "EC_USEFONTINFO where the box is wide enough",
       .run =
           [&](Probe& p) {
             p.Send(WM_SETFONT, reinterpret_cast<WPARAM>(outlineFont), FALSE);
             // Two different widths cannot be mistaken for the font's margins, which are equal on
             // both sides.
             setMargins(p, EC_LEFTMARGIN | EC_RIGHTMARGIN, 1, 5);
             setMargins(p, EC_LEFTMARGIN | EC_RIGHTMARGIN, EC_USEFONTINFO, EC_USEFONTINFO);
             return margins(p);
           },
       .windows = fontMargins,
       .size = {300, 100}},
      {.name = "EC_USEFONTINFO where the box is too narrow keeps the margins",
       .run =
           [&](Probe& p) {
             // The box is 3 * average - 1 wide. With an average of 6, two margins of 3 and two
             // characters of 6 need 18 pixels and the box is made 17 wide, so the margins set by
             // hand stay.
             p.Send(WM_SETFONT, reinterpret_cast<WPARAM>(outlineFont), FALSE);
             setMargins(p, EC_LEFTMARGIN | EC_RIGHTMARGIN, 1, 5);
             setMargins(p, EC_LEFTMARGIN | EC_RIGHTMARGIN, EC_USEFONTINFO, EC_USEFONTINFO);
             return margins(p);
           },
       .windows = "1,5",
       .exStyle = 0,
       .size = {3 * average - 1, 100}},
      {.name = "EM_SETMARGINS on one side keeps the other",
       .run =
           [&](Probe& p) {
             setMargins(p, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0, 7);
             setMargins(p, EC_LEFTMARGIN, 10, 0);
             return margins(p);
           },
       .windows = "10,7"},
      {.name = "wider margins narrow the text rectangle, only across",
       .run =
           [&](Probe& p) {
             RECT before{}, after{};
             // Starts from known margins, so that the differences do not depend on the font: the
             // left side moves by 15 - 5 = 10, the right side by 5 - 20 = -15.
             setMargins(p, EC_LEFTMARGIN | EC_RIGHTMARGIN, 5, 5);
             p.Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&before));
             setMargins(p, EC_LEFTMARGIN | EC_RIGHTMARGIN, 15, 20);
             p.Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&after));
             return std::to_string(after.left - before.left) + " " +
                    std::to_string(after.right - before.right) + " " +
                    std::to_string(after.top - before.top) + " " +
                    std::to_string(after.bottom - before.bottom);
           },
       .windows = "10 -15 0 0"},
  };
  // EM_SETRECT: the documentation says nothing of the border's room and the
  // margins; the edit control keeps the sunken edge's pixel and the margins
  // inside the rectangle given, in whole rows of the font (13 pixels).
  const auto rectangle = [](const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
  };
  for (const UINT message : {UINT{EM_SETRECT}, UINT{EM_SETRECTNP}}) {
    cases.push_back(
        {.name = message == EM_SETRECT ? "EM_SETRECT, painted" : "EM_SETRECTNP, not painted",
         .run =
             [&, message](Probe& p) {
               // From 10,10,110,60 the left side becomes 10 + 1 + 3 = 14, the top 10 + 1 = 11 and
               // the right side 110 - 1 - 4 = 105. From 11 to 59 there are 48 pixels, room for 3
               // rows of 13, so the bottom is 11 + 39 = 50.
               setMargins(p, EC_LEFTMARGIN | EC_RIGHTMARGIN, 3, 4);
               // Paints what is still waiting, the change of margins included. Otherwise
               // GetUpdateRect below would report that and EM_SETRECTNP would seem to ask for
               // painting.
               UpdateWindow(p.Box());
               RECT wanted{10, 10, 110, 60}, format{};
               p.Send(message, 0, reinterpret_cast<LPARAM>(&wanted));
               p.Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
               const bool painting = GetUpdateRect(p.Box(), nullptr, FALSE) != FALSE;
               return rectangle(format) + (painting ? " to be painted" : " as it was");
             },
         .windows = "14,11,105,50" +
                    std::string(message == EM_SETRECT ? " to be painted" : " as it was")});
  }
  cases.insert(
      cases.end(),
      {{.name = "EM_SETRECT narrower: the rows wrap to its width",
        .run =
            [&](Probe& p) {
              p.SetText("a line of several words that wraps into rows of the text rectangle");
              // Counted before the rectangle changes. The text has no line break, so each row
              // beyond the first comes from wrapping.
              const LRESULT before = p.Send(EM_GETLINECOUNT);
              RECT wanted{0, 0, 80, 90};
              p.Send(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&wanted));
              return std::to_string(before) + " rows, then " +
                     std::to_string(p.Send(EM_GETLINECOUNT));
            },
        .windows = "2 rows, then 5",
        .size = {300, 100}},
       {.name = "EM_SETRECT without a rectangle: the rectangle as it was made",
        .run =
            [&](Probe& p) {
              RECT made{}, wanted{10, 10, 110, 60}, format{};
              // The first rectangle is kept for comparison and then replaced by another, so that
              // the null rectangle has something to take back.
              p.Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&made));
              p.Send(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&wanted));
              p.Send(EM_SETRECT, 0, 0);
              p.Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
              return EqualRect(&made, &format) ? std::string("as made") : rectangle(format);
            },
        .windows = "as made",
        .editDiffers = "documented: a null rectangle sets the default one; this Wine's EDIT "
                       "ignores it"}});
  side_by_side::Compare("margins and EM_SETRECT", cases);
}

// Notifications, heard by the parent in order. Each case clears what the
// parent heard while it was set up.
TEST(LogPaneContract, NotificationsComeAsSequencesInTheEditControlsOrder) {
  const std::string lines = ThirtyLines();
  const auto typed = [](const char* text) {
    return [text](Probe& p) {
      // Heard hands over what has come in and starts anew, so this call drops the notifications of
      // the box being made.
      p.Heard();
      // Each character is sent by itself as WM_CHAR, without a key message. The cast keeps a
      // character above 0x7f from becoming a huge WPARAM through its sign.
      for (const char* c = text; *c != '\0'; ++c)
        p.Send(WM_CHAR, static_cast<unsigned char>(*c), 1);
      return p.Heard();
    };
  };
  const auto afterSetUp = [](std::function<void(Probe&)> setUp, std::function<void(Probe&)> act) {
    // Both steps are copied into the case, since it runs long after the parameters of afterSetUp
    // are gone.
    return [setUp, act](Probe& p) {
      setUp(p);
      p.Heard();
      act(p);
      return p.Heard();
    };
  };
  const auto text = [](const char* t) { return [t](Probe& p) { p.SetText(t); }; };
  const auto send = [](UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return [=](Probe& p) { p.Send(message, wParam, lParam); };
  };
  const auto replace = [](const char* t) {
    return [t](Probe& p) { p.Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(t)); };
  };
  // Leaves the view at the first row with rows hidden below, so that a scroll down has somewhere
  // to go and a scroll up has not. The text is captured as a copy of its own.
  const auto atTheTop = [lines](Probe& p) {
    p.SetText(lines.c_str());
    p.Select(0, 0);
    p.Send(EM_SCROLLCARET);
  };
  const std::vector<Case> cases{
      {.name = "a typed character", .run = typed("x"), .windows = "EN_UPDATE EN_CHANGE"},
      {.name = "a typed Enter", .run = typed("\r"), .windows = "EN_UPDATE EN_CHANGE"},
      {.name = "two typed characters",
       .run = typed("xy"),
       .windows = "EN_UPDATE EN_CHANGE EN_UPDATE EN_CHANGE"},
      {.name = "Backspace with nothing before the caret", .run = typed("\b"), .windows = ""},
      {.name = "Delete with nothing after the caret",
       .run = afterSetUp(
           [](Probe& p) {
             p.SetText("abc");
             p.Select(3, 3);
           },
           send(WM_KEYDOWN, VK_DELETE)),
       .windows = ""},
      {.name = "EM_REPLACESEL",
       .run = afterSetUp(text("abc"), replace("xyz")),
       .windows = "EN_UPDATE EN_CHANGE"},
      {.name = "EM_REPLACESEL of nothing for nothing",
       .run = afterSetUp(text("abc"), replace("")),
       .windows = ""},
      {.name = "WM_SETTEXT, which a multi-line edit control keeps quiet about",
       .run = afterSetUp(text("abc"), text("new text")),
       .windows = ""},
      {.name = "WM_CUT of a selection",
       .run = afterSetUp(
           [](Probe& p) {
             p.SetText("abc");
             p.Select(0, 2);
           },
           send(WM_CUT)),
       .windows = "EN_UPDATE EN_CHANGE"},
      {.name = "WM_CLEAR with nothing selected",
       .run = afterSetUp(text("abc"), send(WM_CLEAR)),
       .windows = ""},
      {.name = "WM_PASTE",
       .run = afterSetUp([](Probe& p) { side_by_side::SetClipboardText(p.Parent(), "pasted"); },
                         send(WM_PASTE)),
       .windows = "EN_UPDATE EN_CHANGE"},
      {.name = "WM_UNDO of typing",
       .run = afterSetUp(
           [](Probe& p) {
             // Two characters are typed but one WM_UNDO is sent, and a single pair of
             // notifications is expected for it.
             p.Send(WM_CHAR, 'x', 1);
             p.Send(WM_CHAR, 'y', 1);
           },
           send(WM_UNDO)),
       .windows = "EN_UPDATE EN_CHANGE",
       .editDiffers = "this Wine's EDIT sends EN_CHANGE a second time, after it selects what it "
                      "put back"},
      {.name = "an insertion that the limit cuts",
       .run = afterSetUp(send(EM_LIMITTEXT, 3), replace("abcdef")),
       .windows = "EN_MAXTEXT EN_UPDATE EN_CHANGE"},
      {.name = "typing at the limit",
       .run = afterSetUp(
           [](Probe& p) {
             // The text fills the limit of 3 exactly and nothing is selected that the new
             // character could replace, so nothing changes and EN_MAXTEXT stands alone.
             p.Send(EM_LIMITTEXT, 3);
             p.SetText("abc");
             p.Select(3, 3);
           },
           [](Probe& p) { p.Send(WM_CHAR, 'x', 1); }),
       .windows = "EN_MAXTEXT",
       .editDiffers = "this Wine's EDIT tells of a change, EN_UPDATE and EN_CHANGE, where the "
                      "text stays as it was"},
      {.name = "the focus comes",
       .run =
           afterSetUp([](Probe& p) { SetFocus(p.Parent()); }, [](Probe& p) { SetFocus(p.Box()); }),
       .windows = "EN_SETFOCUS"},
      {.name = "the focus goes",
       .run =
           afterSetUp([](Probe& p) { SetFocus(p.Box()); }, [](Probe& p) { SetFocus(p.Parent()); }),
       .windows = "EN_KILLFOCUS"},
      {.name = "the wheel turned towards the user",
       .run = afterSetUp(atTheTop, send(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA))),
       .windows = "EN_VSCROLL",
       .size = {200, 100}},
      {.name = "the wheel turned away at the top",
       .run = afterSetUp(atTheTop, send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA))),
       .windows = ""},
      {.name = "EM_SCROLL a line down",
       .run = afterSetUp(atTheTop, send(EM_SCROLL, SB_LINEDOWN)),
       .windows = "EN_VSCROLL"},
      {.name = "Ctrl+End past the rows in view",
       .run = afterSetUp(atTheTop, [](Probe& p) { p.KeyWith(VK_CONTROL, VK_END); }),
       .windows = "EN_VSCROLL"},
      {.name = "a key that moves the caret within the view",
       .run = afterSetUp(atTheTop, send(WM_KEYDOWN, VK_RIGHT)),
       .windows = ""},
      {.name = "Enter on the last row in view",
       .run = afterSetUp(
           [](Probe& p) {
             p.SetText("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7");
             // The text has 6 * 3 + 1 = 19 characters, so position 100 is taken as its end, on the
             // row of the 7. Enter then opens a row below, and the scrolling is told of between
             // EN_UPDATE and EN_CHANGE.
             p.Select(100, 100);
           },
           [](Probe& p) { p.Send(WM_CHAR, '\r', 1); }),
       .windows = "EN_UPDATE EN_VSCROLL EN_CHANGE"},
  };
  side_by_side::Compare("notifications", cases);
}

std::string Visible(std::string text) {
  // The search goes on from the bar just written, which cannot be part of a break, so each round
  // leaves one break fewer: "ab\r\ncd" becomes "ab|cd".
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;)
    text.replace(at, 2, "|");
  return text;
}

// Editing: rows and word keys by a word-break procedure, a read-only box,
// and Tab, Escape and Enter inside a dialog.
TEST(LogPaneContract, EditingByWordBreakProcedureReadOnlyAndInADialog) {
  const auto withCommaWords = [](Probe& p) {
    // The procedure is set before the text, so that the rows are laid out by it from the start.
    // Words then begin at 0, 5, 15 and 25, and the text is 29 characters long.
    p.Send(EM_SETWORDBREAKPROC, 0, reinterpret_cast<LPARAM>(&CommaWords));
    p.SetText("aaaa,bbbb cccc,dddd eeee,ffff");
  };
  const auto readOnly = [](const char* text, int start, int end) {
    return [=](Probe& p) {
      p.SetText(text);
      p.Select(start, end);
      p.Send(EM_SETREADONLY, TRUE);
    };
  };
  const std::vector<Case> cases{
      {.name = "a word-break procedure: where rows wrap",
       .run =
           [&](Probe& p) {
             // The rows start at 0, 5 and 15. The space at 9 is no place to wrap, since CommaWords
             // knows only commas, and the last two words share the third row.
             withCommaWords(p);
             std::string starts;
             for (LRESULT line = 0; line < p.Send(EM_GETLINECOUNT); ++line)
               starts += std::to_string(p.Send(EM_LINEINDEX, line)) + " ";
             return starts;
           },
       .windows = "0 5 15 ",
       .size = {80, 100}},
      {.name = "a word-break procedure: where Ctrl+Right and Ctrl+Left stop",
       .run =
           [&](Probe& p) {
             withCommaWords(p);
             std::string stops;
             p.Select(0, 0);
             for (int i = 0; i < 3; ++i) {
               p.KeyWith(VK_CONTROL, VK_RIGHT);
               stops += p.Selection() + " ";
             }
             // From the end, CommaWords steps to 28 and runs down to 25, just after the last
             // comma; the next two stops are 15 and 5.
             p.Select(29, 29);
             for (int i = 0; i < 3; ++i) {
               p.KeyWith(VK_CONTROL, VK_LEFT);
               stops += p.Selection() + " ";
             }
             return stops;
           },
       .windows = "5,5 15,15 25,25 25,25 15,15 5,5 ",
       .size = {400, 100}},
      {.name = "read-only: typing, Backspace, Delete, Ctrl+V and Ctrl+X change nothing",
       .run =
           [&](Probe& p) {
             readOnly("abc", 1, 1)(p);
             // The clipboard gets a text of its own, so that a paste that went through would show
             // in the box.
             side_by_side::SetClipboardText(p.Parent(), "pasted");
             // 0x16 and 0x18 are the characters that Ctrl+V and Ctrl+X produce. Delete produces
             // none and is sent as a key below. The caret at 1 has a character on each side for
             // Backspace and Delete to take.
             for (const WPARAM c : {WPARAM{'x'}, WPARAM{'\b'}, WPARAM{0x16}, WPARAM{0x18}})
               p.Send(WM_CHAR, c, 1);
             p.Send(WM_KEYDOWN, VK_DELETE);
             return p.Text();
           },
       .windows = "abc"},
      {.name = "read-only: WM_PASTE, WM_CLEAR and WM_UNDO change nothing",
       .run =
           [&](Probe& p) {
             p.Send(WM_CHAR, 'x', 1);
             readOnly("abc", 0, 1)(p);
             side_by_side::SetClipboardText(p.Parent(), "pasted");
             p.Send(WM_PASTE);
             p.Send(WM_CLEAR);
             const LRESULT undone = p.Send(WM_UNDO);
             return p.Text() + " " + Hex(undone);
           },
       .windows = "abc 0x0"},
      {.name = "read-only: WM_CUT copies and keeps the text",
       .run =
           [&](Probe& p) {
             readOnly("abc", 0, 2)(p);
             // Replaces what an earlier case left on the clipboard, so that "ab" can only have
             // come from this WM_CUT.
             side_by_side::SetClipboardText(p.Parent(), "");
             p.Send(WM_CUT);
             return p.Text() + " " + side_by_side::ClipboardText();
           },
       .windows = "abc ab"},
      {.name = "read-only: Ctrl+C copies",
       .run =
           [&](Probe& p) {
             readOnly("abc", 1, 3)(p);
             side_by_side::SetClipboardText(p.Parent(), "");
             p.Send(WM_CHAR, 0x03, 1);
             return side_by_side::ClipboardText();
           },
       .windows = "bc"},
      {.name = "read-only: EM_REPLACESEL still edits",
       .run =
           [&](Probe& p) {
             // ES_READONLY holds off the user's editing, not the program's: EM_REPLACESEL still
             // puts "x" in place of the selected "a".
             readOnly("abc", 0, 1)(p);
             p.Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("x"));
             return p.Text();
           },
       .windows = "xbc"},
      {.name = "read-only: Enter goes to the start of the next row",
       .run =
           [&](Probe& p) {
             // The first row and its break take positions 0 to 3, so the next row starts at 4. The
             // text itself stays as it was.
             readOnly("ab\r\ncd", 1, 1)(p);
             p.Send(WM_CHAR, '\r', 1);
             return p.Selection() + " " + Visible(p.Text());
           },
       .windows = "4,4 ab|cd"},
      {.name = "no dialog asked: Tab goes to no dialog, a tab character is typed",
       .run =
           [](Probe& p) {
             // The key and its character are sent apart, as a message loop would deliver them.
             // What the parent heard is taken between the two, so the answer shows the key's
             // effect alone, and the length shows the character's.
             const std::string answer = Hex(p.Send(WM_KEYDOWN, VK_TAB));
             const std::string heard = p.Heard();
             p.Send(WM_CHAR, '\t', 1);
             return answer + " " + heard + "| " + std::to_string(p.Text().size());
           },
       .windows = "0x1 | 1"},
      {.name = "in a dialog: Tab moves the focus, a tab character types nothing",
       .run =
           [](Probe& p) {
             // This must come before the key: the box acts for a dialog only once it has been
             // asked for its code with a key's message.
             PutInADialog(p);
             const std::string answer = Hex(p.Send(WM_KEYDOWN, VK_TAB));
             const std::string heard = p.Heard();
             p.Send(WM_CHAR, '\t', 1);
             return answer + " " + heard + "| " + std::to_string(p.Text().size());
           },
       .windows = "0x1 WM_NEXTDLGCTL| 0"},
      {.name = "in a dialog: Escape closes it",
       .run =
           [](Probe& p) {
             PutInADialog(p);
             const std::string answer = Hex(p.Send(WM_KEYDOWN, VK_ESCAPE));
             return answer + " " + p.Heard();
           },
       .windows = "0x1 WM_CLOSE"},
      {.name = "in a dialog: Enter that the box wants types a line break",
       .run =
           [](Probe& p) {
             // In the expected "0x1 | |" the first bar is the separator, with nothing heard before
             // it, and the second is the typed line break as Visible writes it.
             PutInADialog(p);
             const std::string answer = Hex(p.Send(WM_KEYDOWN, VK_RETURN));
             const std::string heard = p.Heard();
             p.Send(WM_CHAR, '\r', 1);
             return answer + " " + heard + "| " + Visible(p.Text());
           },
       .windows = "0x1 | |"},
      {.name = "in a dialog: Enter that the box does not want goes to the default button",
       .run =
           [](Probe& p) {
             // This box is made without ES_WANTRETURN. The key asks the parent for its default
             // button, and the character that follows must not type a line break as well.
             PutInADialog(p);
             const std::string answer = Hex(p.Send(WM_KEYDOWN, VK_RETURN));
             const std::string heard = p.Heard();
             p.Send(WM_CHAR, '\r', 1);
             return answer + " " + heard + "| " + std::to_string(p.Text().size());
           },
       .windows = "0x1 DM_GETDEFID| 0",
       .style = ES_MULTILINE | ES_AUTOVSCROLL},
  };
  side_by_side::Compare("editing", cases);
}

}  // namespace
