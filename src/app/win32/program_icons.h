// The program's icon in the two sizes the system shows it, loaded for one
// screen density and owned: each size is loaded of its own, because a shared
// load gives on Windows the first cached image whatever size is asked, and a
// small icon shrunk from the large one.
#pragma once

#include <windows.h>

#include "win32kit/owners.h"

namespace app {

using win32kit::Icon;

struct ProgramIcons {
  Icon bigIcon;    // SM_CXICON: Alt+Tab
  Icon smallIcon;  // SM_CXSMICON: the title bar and the task bar
};

// Either may be empty when the system could not load it.
ProgramIcons LoadProgramIcons(int dpi);

// Gives `window` these icons; it keeps using them, so they must outlive
// their use there.
void SetWindowIcons(HWND window, const ProgramIcons& icons);

}  // namespace app
