// Container windows of the main window: the tool panel and the log's group box.
// Controls notify the parent they were created with, so both pass their
// children's notifications on to the main window.
#pragma once

#include <windows.h>

namespace app {

// The tool panel: button-face background, a lowered outer and a raised inner
// bevel, one pixel each. Its class is registered before the first panel is made.
inline constexpr char kPanelClass[] = "QuillomarexPanel";
void RegisterPanelClass();

// The log's group box is a standard one, made into a parent of controls.
inline constexpr char kGroupBoxClass[] = "BUTTON";
void MakeGroupBoxAParent(HWND box);

}  // namespace app
