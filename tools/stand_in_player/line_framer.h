// Splits the bytes of a TCP connection into lines ended by CR LF. A lone CR or
// LF is an ordinary byte, and the pair counts also when a receive ends between
// its two bytes. A line may hold at most `limit` bytes: a peer that never
// sends CR LF must not grow the memory without end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace stand_in {

// What a feed found, in the order of its bytes.
struct Framed {
  enum class Kind {
    Line,          // a line, without its CR LF
    LoneLineFeed,  // the line under way, up to an LF without a CR before it
  };
  Kind kind;
  std::string text;

  bool operator==(const Framed&) const = default;
};

class LineFramer {
 public:
  explicit LineFramer(std::size_t limit) : limit_(limit) {}

  // Adds received bytes; returns the lines they completed, and the first LF
  // alone of each line as it arrives: a peer that ends its lines so waits for
  // answers that never come, and should learn why at once.
  // Once a line, finished or not, is longer than the limit, the framer stops:
  // it returns what came before that line, and nothing from then on.
  std::vector<Framed> Feed(std::string_view bytes);

  // Bytes of a line whose CR LF has not arrived yet; after the limit was
  // passed, the start of the line that passed it (at most the limit and one
  // feed).
  const std::string& Pending() const { return pending_; }
  bool OverLimit() const { return overLimit_; }

 private:
  std::size_t limit_;
  std::string pending_;
  bool overLimit_ = false;
  bool loneLineFeedFound_ = false;  // in the pending line
};

}  // namespace stand_in
