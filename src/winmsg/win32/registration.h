// Registration of the main window with the player's window.
#pragma once

#include <windows.h>

namespace winmsg {

// Finds the player's window by its exact title and, if there is one, sends it
// the registration with `mainWindow`'s caption in a global atom. It waits at
// most win32kit::kSendTimeoutMs for a player that does not answer. Reports
// nothing.
void RegisterWithPlayer(HWND mainWindow);

// Lets the player's notifications reach `mainWindow` when the player runs
// elevated: Windows drops messages above WM_USER that come from a process of
// a higher integrity level unless the window lets them in. The registration
// goes the other way and stays refused by an elevated player.
void LetPlayerNotificationsIn(HWND mainWindow);

}  // namespace winmsg
