// Registration of the main window with the player's window.
#pragma once

#include <windows.h>

namespace winmsg {

// How long a registration waits for a player that does not answer.
inline constexpr UINT kRegistrationTimeoutMs = 5000;

// Finds the player's window by its exact title and, if there is one, sends it
// the registration with `mainWindow`'s caption in a global atom. Reports nothing.
void RegisterWithPlayer(HWND mainWindow);

}  // namespace winmsg
