#include "support/message_box.h"

#include "support/pump.h"
#include "support/window_search.h"
#include "win32kit/window_text.h"

namespace e2e {
namespace {

// The message box's static control that holds its text.
constexpr int kTextId = 0xFFFF;

}  // namespace

HWND FindMessageBox(DWORD processId) {
  return FindProcessWindow(processId, [](HWND window) {
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    return std::string(className) == "#32770" && IsWindowVisible(window);
  });
}

HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs) {
  HWND box = nullptr;
  PumpUntil([&] { return (box = FindMessageBox(processId)) != nullptr; }, timeoutMs);
  return box;
}

std::string MessageBoxCaption(HWND box) { return win32kit::WindowText(box); }

std::string MessageBoxText(HWND box) { return win32kit::WindowText(GetDlgItem(box, kTextId)); }

bool PressOk(HWND box, DWORD timeoutMs) {
  // Posted as the button's click reaches the dialog; the box runs its own
  // modal loop, which must not be waited on from here.
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  return PumpUntil([&] { return !IsWindow(box); }, timeoutMs);
}

}  // namespace e2e
