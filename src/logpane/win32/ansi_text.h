// The pane's text is in the program's ANSI code page; the clipboard's
// Unicode form and UI Automation speak UTF-16. These convert between them.
#pragma once

#include <string>
#include <string_view>

namespace logpane {

std::wstring Widened(std::string_view text);
// A character that the code page lacks becomes the code page's default.
std::string Narrowed(std::wstring_view wide);

}  // namespace logpane
