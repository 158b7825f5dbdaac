// The row starts of the lines that the view has looked at, so that a line is
// wrapped once per change of its text or of the width, however often its
// rows are painted, walked or hit. The lines kept are the last ones looked
// at, up to a bound, so the cache stays small beside a log of any length.
#pragma once

#include <cstddef>
#include <map>
#include <string_view>
#include <vector>

#include "logpane/row_wrap.h"

namespace logpane {

class WrapCache {
 public:
  // The row starts (offsets into the line) of line `line`, whose bytes are
  // `bytes`: kept ones, or wrapped now and kept. The reference holds until
  // the cache is next used.
  const std::vector<std::size_t>& Rows(std::size_t line, std::string_view bytes, int width,
                                       const Glyphs& glyphs);
  // True when some of the line's row starts are kept: Rows then wraps no
  // more than the rest.
  bool Holds(std::size_t line) const { return lines_.contains(line); }

  void Clear() noexcept { lines_.clear(); }
  // An edit changed line `line` from its byte `changedAt` on, where no byte before `changedAt` is a
  // lead byte whose trail byte changed; it replaced the lines after it up to `firstKept` and moved
  // the lines from `firstKept` on by `moved` (added modulo 2^N: a negative count wraps). Returns
  // where the line's rows may differ from: the first row start not kept.
  std::size_t Edit(std::size_t line, std::size_t changedAt, std::size_t firstKept,
                   std::size_t moved) noexcept;

 private:
  struct Wrapped {
    std::vector<std::size_t> starts{0};
    // False after an edit: the starts kept hold, the rest is wrapped again
    // from the last of them when next asked for.
    bool whole = false;
  };
  std::map<std::size_t, Wrapped> lines_;
};

}  // namespace logpane
