// Word wrap of one line of the log into rows that fit a width, in the font's
// pixels: a row breaks after the last space that fits, a word wider than the
// whole row breaks where it must, and spaces at the end of a row may stand
// past the width. Tabs advance to the next tab stop.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace logpane {

struct Glyphs {
  std::array<int, 256> widths{};  // advance of each 8-bit character
  int tabStop = 32;               // distance between tab stops
  int Width(unsigned char c) const { return widths[c]; }
};

// Where each row starts, as offsets into `line` (the first is 0).
std::vector<std::size_t> WrapRows(std::string_view line, int width, const Glyphs& glyphs);

// The x of the boundary before `row[offset]`, from the row's left edge.
int XOf(std::string_view row, std::size_t offset, const Glyphs& glyphs);
// The character boundary of `row` nearest to `x`.
std::size_t OffsetAtX(std::string_view row, int x, const Glyphs& glyphs);

}  // namespace logpane
