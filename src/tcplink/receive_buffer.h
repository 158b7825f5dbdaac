// The received bytes that are not yet taken as lines, and the line framing:
// a line ends at the first CR LF pair of the byte stream, wherever the stream
// was split into receives. A lone CR or LF is an ordinary byte of the line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tcplink {

class ReceiveBuffer {
 public:
  // The next whole line without its CR LF, taken out of the buffer; nothing
  // when no whole line is buffered. Throws LinkError "Max line length
  // exceeded." and keeps the buffer as it was when the first line is longer
  // than `maxLength`, or more than `maxLength` bytes hold no CR LF.
  std::optional<std::string> TakeLine(std::size_t maxLength);

  void Append(std::string_view bytes);
  void Clear();
  bool Empty() const { return start_ == bytes_.size(); }

 private:
  std::string bytes_;
  // Bytes before this were taken already; they are dropped now and then
  // rather than after every line, so a burst of short lines costs no more
  // than its own length.
  std::size_t start_ = 0;
};

}  // namespace tcplink
