// The message log's append rule, over the log's text.
#pragma once

#include <string>
#include <string_view>

namespace app {

// What an append inserts at the end of the log. `logAtLineStart` is true when
// the log is empty or ends with CR LF; otherwise the user has typed after the
// last line break, and the text goes on a line of its own below that.
std::string LogInsertion(bool logAtLineStart, std::string_view text);

}  // namespace app
