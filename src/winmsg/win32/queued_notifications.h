// The player's notifications that the window will never handle.
#pragma once

#include <windows.h>

namespace winmsg {

// Takes the player's notifications still queued for `window` off the queue,
// logging none, and deletes the atoms that they carry: at the window's end
// nobody else would, and a global atom stays in the session's table until
// the user logs off. Messages sent to this thread meanwhile are handled.
void DropQueuedNotifications(HWND window);

}  // namespace winmsg
