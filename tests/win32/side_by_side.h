// The log pane beside the edit control, case by case: each case runs on a
// fresh edit control and on a fresh pane, made alike in a parent that
// records what they tell it, and both answers are held against the answer
// that Windows gives. Where this Wine's EDIT answers otherwise, the case says
// why, and Windows' answer stays the one the pane must give; run on Windows,
// every case expects it from the edit control too.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace side_by_side {

// How the program makes its log.
inline constexpr DWORD kLogStyle = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;

enum class Kind { Edit, Pane };

// One box, the edit control or the pane, with the program's font, in a
// parent of its own.
class Probe {
 public:
  Probe(Kind kind, DWORD style, DWORD exStyle, SIZE size);
  ~Probe();
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  HWND Box() const { return box_; }
  HWND Parent() const { return parent_; }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessageA(box_, message, wParam, lParam);
  }
  void SetText(const char* text) const { Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }
  void Select(int start, int end) const { Send(EM_SETSEL, start, end); }
  std::string Text() const;
  // "start,end".
  std::string Selection() const;
  // What the parent heard since the last call (WM_COMMAND notifications by
  // name, and the dialog messages WM_NEXTDLGCTL, DM_GETDEFID and WM_CLOSE),
  // in order, separated by blanks; handles what waits in the queue first.
  std::string Heard() const;
  // Sets the client area's height, as the window's size gives it.
  void SetClientHeight(int height) const;
  // A WM_KEYDOWN of `key` while `held` is down, as the thread's key state says.
  LRESULT KeyWith(int held, WPARAM key) const;

 private:
  HWND parent_ = nullptr;
  HWND box_ = nullptr;
};

struct Case {
  const char* name;
  std::function<std::string(Probe&)> run;
  // Windows' answer: documented, or what Windows' edit control is known to
  // answer (the conformance tests that this Wine follows), or, where both
  // are silent, the edit control's rule as this Wine's EDIT applies it.
  std::string windows;
  // Why this Wine's EDIT answers otherwise; none where it agrees.
  const char* editDiffers = nullptr;
  DWORD style = kLogStyle;
  DWORD exStyle = WS_EX_CLIENTEDGE;
  SIZE size{200, 100};
};

// Runs each case on both boxes: the pane must give Windows' answer, and the
// edit control too unless the case says why this Wine's does not. Prints how
// many of the cases each of them answered as Windows does.
void Compare(const char* group, const std::vector<Case>& cases);

std::string Hex(LRESULT value);
// The clipboard's 8-bit text, and putting such text there.
std::string ClipboardText();
// `owner` holds the clipboard while it is written.
void SetClipboardText(HWND owner, const char* text);

}  // namespace side_by_side
