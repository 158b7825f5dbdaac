// The log's append rule on arbitrary log text: a model log takes the rule's
// insertions at its end, interleaved with text that the user types there, and
// every append keeps the rule's promises.
//
// Input: the log's first text as a FuzzInput chunk, then steps of one byte
// (even: an append, odd: typing) and a chunk.
#include <cstddef>
#include <cstdint>
#include <string>

#include "logpane/log_append.h"
#include "fuzz_check.h"
#include "fuzz_input.h"

namespace {

using fuzz::Require;

constexpr char kCrLf[] = "\r\n";

// The text as the log shows it: a NUL stands for itself nowhere.
std::string Shown(std::string text) {
  for (char& c : text) {
    if (c == '\0') c = logpane::kShownForNul;
  }
  return text;
}

void Append(std::string& log, const std::string& appended) {
  const bool atLineStart = log.empty() || log.ends_with(kCrLf);
  const std::string insertion = logpane::LogInsertion(atLineStart, appended);
  Require(insertion.find('\0') == std::string::npos, "no NUL reaches the log");
  const std::string text = Shown(appended);
  const std::string before = log;
  log += insertion;

  if (atLineStart) {
    Require(insertion == text + kCrLf, "at a line start the text and CR LF are appended");
    return;
  }
  // Typed text after the last line break stays as it is, on a line of its
  // own; the appended text follows on the next line, with nothing between.
  Require(log.size() == before.size() + text.size() + 2, "one line break and the text");
  Require(log.starts_with(before), "nothing before the insertion changes");
  Require(log.compare(before.size(), 2, kCrLf) == 0, "the typed line is ended");
  Require(log.ends_with(text), "the text is the new last line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  std::string log = input.Chunk();
  // Logs much longer than a few lines show nothing new and slow the search.
  while (!input.Empty() && log.size() < 65536) {
    const bool typing = input.Byte() % 2 == 1;
    const std::string text = input.Chunk();
    if (typing) {
      log += text;
    } else {
      Append(log, text);
    }
  }
  return 0;
}
