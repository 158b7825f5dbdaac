#include "logpane/log_append.h"

#include <algorithm>

namespace logpane {

std::string LogInsertion(bool logAtLineStart, std::string_view text) {
  std::string shown(text);
  std::replace(shown.begin(), shown.end(), '\0', kShownForNul);
  return logAtLineStart ? shown + "\r\n" : "\r\n" + shown;
}

}  // namespace logpane
