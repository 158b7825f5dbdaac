/*
 * Runs the same case against the system's edit control and the log pane, and checks both answers
 * against the one recorded for Windows. Compare makes a new Probe for each control; the Probe owns
 * a parent window holding one box, and the case drives the box through it. What the box tells its
 * parent goes into one list shared by the whole file, which Probe::Heard reads and empties. Probes
 * must therefore live one at a time, on the thread that pumps their messages.
 */
#include "side_by_side.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "app/win32/form_font.h"
#include "logpane/win32/log_pane.h"
#include "win32kit/owners.h"
#include "win32kit/window_class.h"

namespace side_by_side {
namespace {

constexpr char kParentClass[] = "QuillomarexSideBySideParent";
constexpr int kBoxId = 7;

// Filled by RecordingParent, which has no Probe to write to.
std::vector<std::string> heard;

const char* NotificationName(WORD code) {
  switch (code) {
    case EN_SETFOCUS:
      return "EN_SETFOCUS";
    case EN_KILLFOCUS:
      return "EN_KILLFOCUS";
    case EN_CHANGE:
      return "EN_CHANGE";
    case EN_UPDATE:
      return "EN_UPDATE";
    case EN_ERRSPACE:
      return "EN_ERRSPACE";
    case EN_MAXTEXT:
      return "EN_MAXTEXT";
    case EN_HSCROLL:
      return "EN_HSCROLL";
    case EN_VSCROLL:
      return "EN_VSCROLL";
    default:
      return "another notification";
  }
}

// Records what the box tells it; a dialog's messages are recorded and do
// nothing else (there is no default button, and the window stays).
LRESULT CALLBACK RecordingParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // The low word is the control's id, the high word its notification code.
      if (LOWORD(wParam) == kBoxId) heard.emplace_back(NotificationName(HIWORD(wParam)));
      return 0;
    case WM_NEXTDLGCTL:
      heard.emplace_back("WM_NEXTDLGCTL");
      return 0;
    case DM_GETDEFID:
      heard.emplace_back("DM_GETDEFID");
      return 0;
    case WM_CLOSE:
      heard.emplace_back("WM_CLOSE");
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Where the tests run on Windows itself, its edit control gives Windows'
// answer in every case; under Wine, where a case says that this Wine's EDIT
// differs, it must still differ, or the case's note is out of date.
bool UnderWine() {
  // Only Wine's ntdll exports this function.
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

HFONT FormFont() {
  // Static, so the font outlives each box: WM_SETFONT does not hand the font over to the control.
  static const win32kit::Font font(app::CreateFormFont(app::kDesignDpi));
  return font.Get();
}

}  // namespace

Probe::Probe(Kind kind, DWORD style, DWORD exStyle, SIZE size) {
  logpane::RegisterLogPaneClass(nullptr);
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA parentClass{};
  parentClass.lpfnWndProc = RecordingParent;
  parentClass.hInstance = instance;
  parentClass.lpszClassName = kParentClass;
  win32kit::RegisterClassOnce(parentClass);
  parent_ = CreateWindowExA(0, kParentClass, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                            size.cx + 100, size.cy + 100, nullptr, nullptr, instance, nullptr);
  box_ = CreateWindowExA(exStyle, kind == Kind::Edit ? "EDIT" : logpane::kLogPaneClass, "",
                         WS_CHILD | WS_VISIBLE | style, 10, 10, size.cx, size.cy, parent_,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBoxId)), instance, nullptr);
  Send(WM_SETFONT, reinterpret_cast<WPARAM>(FormFont()), FALSE);
  UpdateWindow(parent_);
  // Discards what creation and the first painting caused, so a case hears only its own effects.
  Heard();
}

// Destroying the parent destroys the box with it.
Probe::~Probe() { DestroyWindow(parent_); }

std::string Probe::Text() const {
  // One byte more for the terminating null, which WM_GETTEXT writes but does not count: "abc"
  // needs 4 bytes, answers 3, and the resize drops the null.
  std::string text(static_cast<std::size_t>(Send(WM_GETTEXTLENGTH)) + 1, '\0');
  text.resize(static_cast<std::size_t>(
      Send(WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

std::string Probe::Selection() const {
  DWORD start = 0, end = 0;
  Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return std::to_string(start) + "," + std::to_string(end);
}

std::string Probe::Heard() const {
  // Messages that the box posted reach the parent only when dispatched, so the queue is emptied
  // before the list is read.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  std::string said;
  for (const std::string& name : heard) said += (said.empty() ? "" : " ") + name;
  heard.clear();
  return said;
}

// The frame's thickness is the outer height less the client height. With 100 outside and 96
// inside, asking for 50 sets an outer height of 54.
void Probe::SetClientHeight(int height) const {
  RECT window{}, client{};
  GetWindowRect(box_, &window);
  GetClientRect(box_, &client);
  SetWindowPos(box_, nullptr, 0, 0, window.right - window.left,
               height + (window.bottom - window.top) - client.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The key is sent, not posted, so the box handles it while the thread's key table still shows the
// other key as down. The table starts from zeros, so no other key counts as held.
LRESULT Probe::KeyWith(int held, WPARAM key) const {
  BYTE state[256] = {};
  state[held] = 0x80;
  SetKeyboardState(state);
  const LRESULT answer = Send(WM_KEYDOWN, key, 0);
  state[held] = 0;
  SetKeyboardState(state);
  return answer;
}

void Compare(const char* group, const std::vector<Case>& cases) {
  int fromEdit = 0, fromPane = 0;
  for (const Case& c : cases) {
    std::string answers[2];
    for (const Kind kind : {Kind::Edit, Kind::Pane}) {
      Probe probe(kind, c.style, c.exStyle, c.size);
      // The comparison gives index 0 for the edit control and 1 for the pane. The probe is
      // destroyed before the next is made.
      answers[kind == Kind::Pane] = c.run(probe);
    }
    const std::string& edit = answers[0];
    const std::string& pane = answers[1];
    EXPECT_EQ(pane, c.windows) << c.name;
    // The edit control must match too, except under Wine in a case with a noted difference, where
    // a match fails the test.
    if (c.editDiffers == nullptr || !UnderWine())
      EXPECT_EQ(edit, c.windows) << c.name << " (the edit control itself)";
    else
      EXPECT_NE(edit, c.windows) << c.name << ": " << c.editDiffers;
    fromEdit += edit == c.windows;
    fromPane += pane == c.windows;
  }
  std::printf(
      "Side by side, %s: %zu cases; Windows' answer from the edit control in %d, from the "
      "pane in %d\n",
      group, cases.size(), fromEdit, fromPane);
}

// A negative answer shows its sign extended: -1 becomes 0xffffffffffffffff.
std::string Hex(LRESULT value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
  return text;
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "(no clipboard)";
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
      // Copied before the unlock, since the memory belongs to the clipboard.
      text = bytes;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void SetClipboardText(HWND owner, const char* text) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  const std::size_t size = std::strlen(text) + 1;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(memory), text, size);
  GlobalUnlock(memory);
  // Once the call succeeds the system owns the memory; it is freed here only on failure.
  if (SetClipboardData(CF_TEXT, memory) == nullptr) GlobalFree(memory);
  CloseClipboard();
}

}  // namespace side_by_side
