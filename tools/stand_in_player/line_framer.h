// Splits the bytes of a TCP connection into lines ended by CR LF. A lone CR or
// LF is an ordinary byte, and the pair counts also when a receive ends between
// its two bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace stand_in {

class LineFramer {
 public:
  // Adds received bytes; returns the lines they completed, without CR LF.
  std::vector<std::string> Feed(std::string_view bytes);

  // Bytes of a line whose CR LF has not arrived yet.
  const std::string& Pending() const { return pending_; }

 private:
  std::string pending_;
};

}  // namespace stand_in
