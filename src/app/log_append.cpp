/*
 * Chooses on which side of the text the line break goes.
 */
#include "app/log_append.h"

namespace app {

std::string LogInsertion(bool logAtLineStart, std::string_view text) {
  if (logAtLineStart) return std::string(text) + "\r\n";
  // No break follows the text, so the log's end is still not at a line start.
  return "\r\n" + std::string(text);
}

}  // namespace app
