// The program's append rule: how a line of the log goes onto its end.
#pragma once

#include <string>
#include <string_view>

namespace logpane {

// What an append inserts at the end of the log. `logAtLineStart` is true when
// the log is empty or ends with CR LF; otherwise the user has typed after the
// last line break, and the text goes on a line of its own below that.
// A text box ends its text at a NUL byte, so each NUL of `text` shows as
// kShownForNul: the rest of the line, and its line break, stay.
std::string LogInsertion(bool logAtLineStart, std::string_view text);

// The character that Windows itself shows for one it cannot show; it is the
// same in every code page.
inline constexpr char kShownForNul = '?';

}  // namespace logpane
