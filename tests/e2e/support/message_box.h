// A standard message box that the program under test shows, seen and answered
// from outside: the system's dialog class "#32770", its text in the static
// control 0xFFFF, OK as the button IDOK.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

// The message box that a process shows now, or nullptr.
HWND FindMessageBox(DWORD processId);
// Waits for one; nullptr when none came in time.
HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs = 10000);
std::string MessageBoxCaption(HWND box);
std::string MessageBoxText(HWND box);
// Presses OK and waits until the box has gone; false when it stayed.
bool PressOk(HWND box, DWORD timeoutMs = 10000);

}  // namespace e2e
