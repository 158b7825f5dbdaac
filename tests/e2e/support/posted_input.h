// Keyboard and mouse input as the program receives it: posted to a window, so
// that the program's own message loop takes, translates and dispatches it.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string_view>

#include "support/client_process.h"

namespace e2e {

void PostKeyDown(HWND window, UINT virtualKey);
void PostKeyUp(HWND window, UINT virtualKey);
// Down and up.
void PostKeyPress(HWND window, UINT virtualKey);
// One key press per character; for what an unshifted key types (lower-case
// letters, digits, space).
void PostTyping(HWND window, std::string_view text);
// A mouse message at a point of the window's client area.
void PostMouse(HWND window, UINT message, POINT point, WPARAM buttons);

// Presses Tab on whichever control has the focus until `target` has it, as a
// user tabbing through the window; a failure says where the focus was.
testing::AssertionResult TabTo(const ClientProcess& client, HWND target);

}  // namespace e2e
