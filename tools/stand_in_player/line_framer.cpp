#include "stand_in_player/line_framer.h"

namespace stand_in {

std::vector<Framed> LineFramer::Feed(std::string_view bytes) {
  if (overLimit_) return {};
  // The byte before the new ones, a CR kept from the last feed, may pair
  // with an LF at their start.
  const std::size_t scanFrom = pending_.size();
  pending_.append(bytes);
  std::vector<Framed> found;
  std::size_t start = 0;
  for (std::size_t at = pending_.find('\n', scanFrom); at != std::string::npos;
       at = pending_.find('\n', at + 1)) {
    if (at == start || pending_[at - 1] != '\r') {
      if (!loneLineFeedFound_) {
        found.push_back({Framed::Kind::LoneLineFeed, pending_.substr(start, at + 1 - start)});
        loneLineFeedFound_ = true;
      }
      continue;
    }
    if (at - 1 - start > limit_) {
      overLimit_ = true;
      break;
    }
    found.push_back({Framed::Kind::Line, pending_.substr(start, at - 1 - start)});
    start = at + 1;
    loneLineFeedFound_ = false;
  }
  pending_.erase(0, start);
  // A CR at the end may still become the pair: it is not part of the line yet.
  const std::size_t unfinished = pending_.size() - (pending_.ends_with('\r') ? 1 : 0);
  if (unfinished > limit_) overLimit_ = true;
  return found;
}

}  // namespace stand_in
