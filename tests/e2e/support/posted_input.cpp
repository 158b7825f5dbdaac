#include "support/posted_input.h"

#include <string>

#include "support/pump.h"
#include "win32kit/window_text.h"

namespace e2e {
namespace {

// Repeat count 1 and the key's scan code, as a keyboard driver fills them in.
LPARAM KeyData(UINT virtualKey) {
  return 1 | static_cast<LPARAM>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC)) << 16;
}

// The focused window and the top-level window it is in, by class and text.
std::string Describe(HWND focus) {
  if (focus == nullptr) return "nowhere";
  const auto one = [](HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return std::string(name) + " \"" + win32kit::WindowText(window) + "\"";
  };
  const HWND top = GetAncestor(focus, GA_ROOT);
  return top == focus ? one(focus) : one(focus) + " in " + one(top);
}

}  // namespace

void PostKeyDown(HWND window, UINT virtualKey) {
  PostMessageA(window, WM_KEYDOWN, virtualKey, KeyData(virtualKey));
}

void PostKeyUp(HWND window, UINT virtualKey) {
  // Previous state down, transition to up.
  PostMessageA(window, WM_KEYUP, virtualKey, KeyData(virtualKey) | 0xC0000000);
}

void PostKeyPress(HWND window, UINT virtualKey) {
  PostKeyDown(window, virtualKey);
  PostKeyUp(window, virtualKey);
}

void PostTyping(HWND window, std::string_view text) {
  for (char c : text) PostKeyPress(window, LOBYTE(VkKeyScanA(c)));
}

void PostMouse(HWND window, UINT message, POINT point, WPARAM buttons) {
  PostMessageA(window, message, buttons, MAKELPARAM(point.x, point.y));
}

testing::AssertionResult TabTo(const ClientProcess& client, HWND target) {
  // The window may still be on its way to its first focused control.
  if (!PumpUntil([&] { return client.Focus() != nullptr; }, 5000)) {
    return testing::AssertionFailure() << "no control of the client has the focus; in front is "
                                       << Describe(GetForegroundWindow());
  }
  // Six tab stops: a full round never takes more presses.
  for (int press = 0; press < 6; ++press) {
    HWND focus = client.Focus();
    if (focus == target) return testing::AssertionSuccess();
    PostKeyPress(focus, VK_TAB);
    if (!PumpUntil([&] { return client.Focus() != focus; }, 5000)) {
      return testing::AssertionFailure()
             << "Tab did not move the focus within 5 s from " << Describe(focus);
    }
  }
  if (client.Focus() == target) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "six presses of Tab ended on " << Describe(client.Focus());
}

}  // namespace e2e
