// Container windows of the main window: the tool panel and the log's group box.
// Controls notify the parent they were created with, so both pass their
// children's notifications on to the main window.
#pragma once

#include <windows.h>

namespace app {

// Creates the tool panel: button-face background, a lowered outer and a raised
// inner bevel, one pixel each.
HWND CreatePanel(HWND parent, int id);

// Creates a group box that passes its children's notifications on to its parent.
HWND CreateGroupBox(HWND parent, int id, const char* caption);

}  // namespace app
