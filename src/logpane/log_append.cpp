/*
 * Builds one log line for appending, with NULs replaced and a single CR LF.
 */
#include "logpane/log_append.h"

#include <algorithm>
#include <iterator>

namespace logpane {

std::string LogInsertion(bool logAtLineStart, std::string_view text) {
  std::string shown;
  shown.reserve(text.size() + 2);
  if (!logAtLineStart) shown += "\r\n";
  std::replace_copy(text.begin(), text.end(), std::back_inserter(shown), '\0', kShownForNul);
  // After a leading break none closes the line, so the next append leads with one too.
  if (logAtLineStart) shown += "\r\n";
  return shown;
}

}  // namespace logpane
