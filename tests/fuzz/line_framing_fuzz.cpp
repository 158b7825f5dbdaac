// The link's line framing against a plain splitter: an arbitrary byte stream,
// split into receives at arbitrary points, gives the same lines and the same
// over-long failures, and an over-long line leaves the buffered bytes as they
// were.
//
// Input: one byte for the line limit (below 0x80 that byte itself, so the
// over-long path is taken often; otherwise the link's 16384), then receives
// as FuzzInput chunks.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "tcplink/link_error.h"
#include "tcplink/receive_buffer.h"
#include "tcplink/tcp_client.h"

namespace {

using fuzz::Require;

constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

// What one TakeLine gave: a line, nothing yet, or the over-long failure.
struct Outcome {
  std::optional<std::string> line;
  bool overLong = false;
  bool operator==(const Outcome&) const = default;
};

// The framing written out plainly: everything not yet taken, searched from
// its start for the first CR LF every time.
class ReferenceSplitter {
 public:
  void Append(const std::string& bytes) { pending_ += bytes; }
  bool Empty() const { return pending_.empty(); }

  Outcome TakeLine(std::size_t limit) {
    const std::size_t end = pending_.find("\r\n");
    const std::size_t length = end == std::string::npos ? pending_.size() : end;
    if (length > limit) return {std::nullopt, true};
    if (end == std::string::npos) return {};
    Outcome taken{pending_.substr(0, end), false};
    pending_.erase(0, end + 2);
    return taken;
  }

 private:
  std::string pending_;
};

Outcome TakeLine(tcplink::ReceiveBuffer& buffer, std::size_t limit) {
  try {
    return {buffer.TakeLine(limit), false};
  } catch (const tcplink::LinkError& error) {
    Require(std::string(error.what()) == "Max line length exceeded.", "the over-long text");
    return {std::nullopt, true};
  }
}

// Takes lines as the reader does, until there is no whole line or the first
// line is over-long. Returns whether it stopped at an over-long line.
bool TakeLines(tcplink::ReceiveBuffer& buffer, ReferenceSplitter& reference, std::size_t limit) {
  for (;;) {
    const Outcome outcome = TakeLine(buffer, limit);
    Require(outcome == reference.TakeLine(limit), "same outcome as the plain splitter");
    Require(buffer.Empty() == reference.Empty(), "empty exactly when the splitter is");
    if (!outcome.line) return outcome.overLong;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::uint8_t limitByte = input.Byte();
  const std::size_t limit = limitByte < 0x80 ? limitByte : tcplink::MaxLineLength;

  tcplink::ReceiveBuffer buffer;
  ReferenceSplitter reference;
  // Streams much longer than the limit show nothing new and slow the search.
  std::size_t streamed = 0;
  while (!input.Empty() && streamed < 4 * tcplink::MaxLineLength) {
    const std::string received = input.Chunk();
    streamed += received.size();
    buffer.Append(received);
    reference.Append(received);
    if (TakeLines(buffer, reference, limit)) {
      // The failure took nothing: it fails again, and without a limit the
      // same bytes come out as the splitter's lines.
      Require(TakeLine(buffer, limit).overLong, "an over-long line fails again");
      TakeLines(buffer, reference, kUnlimited);
    }
  }
  buffer.Clear();
  Require(buffer.Empty(), "empty after Clear");
  buffer.Append("\r\n");
  Require(TakeLine(buffer, 0) == Outcome{std::string(), false}, "a cleared buffer starts afresh");
  return 0;
}
