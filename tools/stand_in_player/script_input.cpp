#include "stand_in_player/script_input.h"

namespace stand_in {

void ReadLines(const std::function<std::size_t(char* buffer, std::size_t size)>& readSome,
               const std::function<void(const std::string&)>& takeLine) {
  // A line is kept whole across reads: a line of one read's size once became
  // several steps.
  std::string line;
  char buffer[4096];
  for (std::size_t count; (count = readSome(buffer, sizeof buffer)) > 0;) {
    for (std::size_t i = 0; i < count; ++i) {
      if (buffer[i] == '\n') {
        takeLine(line);
        line.clear();
      } else {
        line.push_back(buffer[i]);
      }
    }
  }
  if (!line.empty()) takeLine(line);
}

}  // namespace stand_in
