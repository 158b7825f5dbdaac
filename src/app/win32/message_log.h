// The message log: the log pane, which the program only appends to.
#pragma once

#include <windows.h>

#include <string_view>

namespace app {

// Appends `text` as the new last line, at the end of whatever the log holds,
// leaves the caret after it with nothing selected, and scrolls it into view.
// GUI thread only.
void AddLogLine(HWND log, std::string_view text);

}  // namespace app
