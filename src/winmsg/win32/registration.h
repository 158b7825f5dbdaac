// Registration of the main window with the player's window.
#pragma once

#include <windows.h>

namespace winmsg {

// Longest the registration waits for a player that does not answer: the
// same limit as a command line's send (tcplink::SendLimitMs). The wait runs
// on the GUI thread, and Windows shows a window that has not answered for
// five seconds as "Not Responding" and may put a ghost window in its place.
inline constexpr DWORD kRegistrationWaitMs = 3000;

// Finds the player's window by its exact title and, if there is one, sends it
// the registration with `mainWindow`'s caption in a global atom. It waits at
// most kRegistrationWaitMs for a player that does not answer, and reports
// nothing, unless Windows refuses the registration: that throws
// std::runtime_error with the system's reason, for the error report.
void RegisterWithPlayer(HWND mainWindow);

// Lets the player's notifications reach `mainWindow` when this program runs
// elevated and the player does not: Windows drops messages above WM_USER that
// come from a process of a lower integrity level unless the window lets them
// in. An elevated player's notifications reach a program of normal rights
// without it. The registration, sent from a lower level to an elevated
// player, Windows refuses in turn (error 5).
void LetPlayerNotificationsIn(HWND mainWindow);

}  // namespace winmsg
