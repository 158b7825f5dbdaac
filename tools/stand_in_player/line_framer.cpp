#include "stand_in_player/line_framer.h"

namespace stand_in {

std::vector<std::string> LineFramer::Feed(std::string_view bytes) {
  if (overLimit_) return {};
  // A CR kept at the end of the last feed may pair with an LF at our start.
  std::size_t from = pending_.empty() ? 0 : pending_.size() - 1;
  pending_.append(bytes);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = pending_.find("\r\n", from)) != std::string::npos;) {
    if (end - start > limit_) {
      overLimit_ = true;
      break;
    }
    lines.push_back(pending_.substr(start, end - start));
    start = end + 2;
    from = start;
  }
  pending_.erase(0, start);
  // A CR at the end may still become the pair: it is not part of the line yet.
  const std::size_t unfinished = pending_.size() - (pending_.ends_with('\r') ? 1 : 0);
  if (unfinished > limit_) overLimit_ = true;
  return lines;
}

}  // namespace stand_in
