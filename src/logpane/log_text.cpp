#include "logpane/log_text.h"

#include <algorithm>

namespace logpane {

std::size_t LogText::LineEnd(std::size_t line) const {
  return line + 1 < lineStarts_.size() ? lineStarts_[line + 1] - 2 : text_.size();
}

std::size_t LogText::LineOf(std::size_t offset) const {
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  return static_cast<std::size_t>(after - lineStarts_.begin()) - 1;
}

bool LogText::EndsAtLineStart() const { return lineStarts_.back() == text_.size(); }

void LogText::Replace(std::size_t start, std::size_t end, std::string_view insertion) {
  // Everything that may fail comes first, while nothing has changed: the
  // line breaks around the new bytes, found in the text as it will be, and
  // room in the index for them. The text's own replace changes nothing when
  // it fails, and what follows it cannot fail.
  const std::size_t newSize = text_.size() - (end - start) + insertion.size();
  const auto newByte = [&](std::size_t at) {
    if (at < start) return text_[at];
    if (at - start < insertion.size()) return insertion[at - start];
    return text_[end + (at - start - insertion.size())];
  };
  std::vector<std::size_t> found;
  const std::size_t scanEnd = std::min(start + insertion.size() + 1, newSize);
  for (std::size_t at = start > 0 ? start - 1 : 0; at + 1 < newSize && at < scanEnd; ++at) {
    if (newByte(at) == '\r' && newByte(at + 1) == '\n') found.push_back(at + 2);
  }
  // A CR LF pair that overlaps the edited bytes, or touches them from either
  // side, may be split or made by the edit: its line start goes, and the
  // pairs found above take its place.
  const auto firstTouched = std::lower_bound(lineStarts_.begin(), lineStarts_.end(), start + 1);
  const auto firstAfter = std::upper_bound(firstTouched, lineStarts_.end(), end + 2);
  const std::size_t index = static_cast<std::size_t>(firstTouched - lineStarts_.begin());
  const std::size_t erased = static_cast<std::size_t>(firstAfter - firstTouched);
  // Room grows by doubling, as the text's own does: an exact reserve would
  // copy the whole index on every appended line.
  const std::size_t needed = lineStarts_.size() - erased + found.size();
  if (needed > lineStarts_.capacity())
    lineStarts_.reserve(std::max(needed, 2 * lineStarts_.capacity()));

  text_.replace(start, end - start, insertion);

  const auto from = lineStarts_.begin() + static_cast<std::ptrdiff_t>(index);
  lineStarts_.erase(from, from + static_cast<std::ptrdiff_t>(erased));
  // Unsigned arithmetic wraps, so adding the new size and taking the old one
  // shifts each later start by the change in length, shorter or longer.
  for (auto at = lineStarts_.begin() + static_cast<std::ptrdiff_t>(index); at != lineStarts_.end();
       ++at)
    *at = *at + insertion.size() - (end - start);
  lineStarts_.insert(lineStarts_.begin() + static_cast<std::ptrdiff_t>(index), found.begin(),
                     found.end());
}

}  // namespace logpane
