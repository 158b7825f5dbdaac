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
  // A CR LF pair that overlaps the edited bytes, or touches them from either
  // side, may be split or made by the edit: its line start goes, and the
  // pairs around the new bytes are looked for again.
  const auto firstTouched = std::lower_bound(lineStarts_.begin(), lineStarts_.end(), start + 1);
  const auto firstAfter = std::upper_bound(firstTouched, lineStarts_.end(), end + 2);
  const std::size_t index = static_cast<std::size_t>(firstTouched - lineStarts_.begin());
  lineStarts_.erase(firstTouched, firstAfter);
  const std::ptrdiff_t shift =
      static_cast<std::ptrdiff_t>(insertion.size()) - static_cast<std::ptrdiff_t>(end - start);
  for (auto at = lineStarts_.begin() + static_cast<std::ptrdiff_t>(index); at != lineStarts_.end();
       ++at)
    *at = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(*at) + shift);

  text_.replace(start, end - start, insertion);

  std::vector<std::size_t> found;
  const std::size_t scanEnd = std::min(start + insertion.size() + 1, text_.size());
  for (std::size_t at = start > 0 ? start - 1 : 0; at + 1 < text_.size() && at < scanEnd; ++at) {
    if (text_[at] == '\r' && text_[at + 1] == '\n') found.push_back(at + 2);
  }
  lineStarts_.insert(lineStarts_.begin() + static_cast<std::ptrdiff_t>(index), found.begin(),
                     found.end());
}

}  // namespace logpane
