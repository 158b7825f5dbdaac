#include "logpane/wrap_cache.h"

#include <algorithm>
#include <iterator>

namespace logpane {
namespace {

// A view shows a few dozen lines; walking and scrolling look at a few more.
constexpr std::size_t kKeptLines = 1024;

std::size_t Distance(std::size_t a, std::size_t b) { return a > b ? a - b : b - a; }

}  // namespace

const std::vector<std::size_t>& WrapCache::Rows(std::size_t line, std::string_view bytes, int width,
                                                const Glyphs& glyphs) {
  auto found = lines_.find(line);
  if (found != lines_.end() && found->second.whole) return found->second.starts;
  if (found == lines_.end()) {
    Wrapped wrapped{WrapRows(bytes, width, glyphs), true};
    found = lines_.emplace(line, std::move(wrapped)).first;
    // The lines farthest from the one looked at now go first.
    while (lines_.size() > kKeptLines) {
      const auto first = lines_.begin(), last = std::prev(lines_.end());
      lines_.erase(Distance(first->first, line) > Distance(last->first, line) ? first : last);
    }
    return found->second.starts;
  }
  Wrapped& wrapped = found->second;
  // The rows from the last start kept on; that start itself is the first of
  // them. Should the insert fail, the starts kept still hold.
  const std::vector<std::size_t> rest = WrapRows(bytes, width, glyphs, wrapped.starts.back());
  wrapped.starts.insert(wrapped.starts.end(), rest.begin() + 1, rest.end());
  wrapped.whole = true;
  return wrapped.starts;
}

std::size_t WrapCache::Edit(std::size_t line, std::size_t changedAt, std::size_t firstKept,
                            std::size_t moved) noexcept {
  // The lines after the edited one that the edit replaced go; the ones after
  // those move to their new numbers, their rows as they were.
  lines_.erase(lines_.upper_bound(line), lines_.lower_bound(firstKept));
  if (moved != 0) {
    std::map<std::size_t, Wrapped> later;
    while (lines_.upper_bound(line) != lines_.end())
      later.insert(lines_.extract(std::prev(lines_.end())));
    while (!later.empty()) {
      auto node = later.extract(later.begin());
      node.key() += moved;
      lines_.insert(std::move(node));
    }
  }
  const auto found = lines_.find(line);
  if (found == lines_.end()) return 0;
  // A row ends where a character after it first fails to fit, and that
  // character lies no further than the start of the row after the next one.
  // A row start holds while that bound lies before the change, so the last
  // start before the change goes too, also when the change is at the line's
  // end.
  std::vector<std::size_t>& starts = found->second.starts;
  const std::size_t startsBefore = static_cast<std::size_t>(
      std::lower_bound(starts.begin(), starts.end(), changedAt) - starts.begin());
  starts.resize(std::max<std::size_t>(startsBefore, 2) - 1);
  found->second.whole = false;
  return starts.back();
}

}  // namespace logpane
