// The program from start to end: the main window, the message loop, and the
// one report of a failure that stops the window from being made.
#pragma once

namespace app {

// Returns the program's exit code: 0 after the main window closed, 1 when
// it could not be made (after the error report was shown).
int RunApplication(int showCommand);

}  // namespace app
