#include "support/message_box.h"

#include "support/pump.h"

namespace e2e {
namespace {

// The message box's static control that holds its text.
constexpr int kTextId = 0xFFFF;

struct BoxSearch {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK MatchMessageBox(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<BoxSearch*>(data);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  if (processId != search->processId || std::string(className) != "#32770" ||
      !IsWindowVisible(window))
    return TRUE;
  search->found = window;
  return FALSE;
}

std::string WindowTextOf(HWND window) {
  char text[1024] = {};
  const int length = GetWindowTextA(window, text, sizeof text);
  return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace

HWND FindMessageBox(DWORD processId) {
  BoxSearch search{processId, nullptr};
  EnumWindows(MatchMessageBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs) {
  HWND box = nullptr;
  PumpUntil([&] { return (box = FindMessageBox(processId)) != nullptr; }, timeoutMs);
  return box;
}

std::string MessageBoxCaption(HWND box) { return WindowTextOf(box); }

std::string MessageBoxText(HWND box) { return WindowTextOf(GetDlgItem(box, kTextId)); }

bool PressOk(HWND box, DWORD timeoutMs) {
  // Posted as the button's click reaches the dialog; the box runs its own
  // modal loop, which must not be waited on from here.
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  return PumpUntil([&] { return !IsWindow(box); }, timeoutMs);
}

}  // namespace e2e
