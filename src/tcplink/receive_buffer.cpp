/*
 * Cuts lines off the front of one string by advancing a start offset, while new bytes join its
 * tail.
 */
#include "tcplink/receive_buffer.h"

#include "player/player_contract.h"
#include "tcplink/link_error.h"

namespace tcplink {

std::optional<std::string> ReceiveBuffer::TakeLine(std::size_t maxLength) {
  const std::size_t end = bytes_.find(player::kLineEnd, start_);
  const std::size_t length = (end == std::string::npos ? bytes_.size() : end) - start_;
  if (length > maxLength) throw LinkError(kMaxLineLengthExceeded);
  if (end == std::string::npos) return std::nullopt;
  std::string line = bytes_.substr(start_, length);
  start_ = end + player::kLineEnd.size();
  // Waiting until the taken part is at least half means an erase never moves more bytes than it
  // drops.
  if (start_ * 2 >= bytes_.size()) {
    bytes_.erase(0, start_);
    start_ = 0;
  }
  return line;
}

void ReceiveBuffer::Append(std::string_view bytes) { bytes_.append(bytes); }

void ReceiveBuffer::Clear() {
  bytes_.clear();
  start_ = 0;
}

}  // namespace tcplink
