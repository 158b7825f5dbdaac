// The standard error report for failures that escape a handler.
#pragma once

#include <windows.h>

#include <string_view>

namespace app {

// Shows the failure's message in a modal box owned by `owner` (which is
// disabled meanwhile) and gives the focus back afterwards.
void ShowException(HWND owner, std::string_view message);

}  // namespace app
