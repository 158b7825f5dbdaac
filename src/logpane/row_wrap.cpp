#include "logpane/row_wrap.h"

#include <algorithm>
#include <cstdint>

namespace logpane {
namespace {

// Each advance is at most 2^16 pixels, so a sum over any text that fits in
// memory stays far inside 64 bits.
using Pixels = std::int64_t;
constexpr Pixels kMaxAdvance = Pixels{1} << 16;

[[gnu::always_inline]] inline Pixels Bounded(int advance) {
  return std::clamp<Pixels>(advance, 0, kMaxAdvance);
}

// The x after the character of `length` bytes at `bytes[at]`.
[[gnu::always_inline]] inline Pixels Advance(Pixels x, std::string_view bytes, std::size_t at,
                                             std::size_t length, const Glyphs& glyphs) {
  const auto byte = static_cast<unsigned char>(bytes[at]);
  if (length == 2) return x + Bounded(glyphs.doubleByteWidths[byte]);
  if (byte == '\t') {
    const Pixels stop = Bounded(glyphs.tabStop);
    return stop > 0 ? (x / stop + 1) * stop : x;
  }
  return x + Bounded(glyphs.Width(byte));
}

// Whether the character at `at`, which does not fit on the row that starts at
// `rowStart`, may stand past the width: a blank, or a delimiter of the
// word-break procedure.
bool MayStandPast(std::string_view line, std::size_t rowStart, std::size_t at,
                  const Glyphs& glyphs) {
  if (!glyphs.wordBreak) return IsBlank(line[at]);
  return glyphs.wordBreak(line.substr(rowStart), at - rowStart, WordBreakQuestion::IsDelimiter) !=
         0;
}

// Where the row that starts at `rowStart` ends, the character of `length`
// bytes at `at` being the first that does not fit: at the start of the word
// that holds it, as the word-break procedure finds it, or before the character
// itself when that word begins the row.
std::size_t WordStartBefore(std::string_view line, std::size_t rowStart, std::size_t at,
                            std::size_t length, const Glyphs& glyphs) {
  const std::size_t found =
      glyphs.wordBreak(line.substr(rowStart), at + length - rowStart, WordBreakQuestion::Left);
  if (found == 0 || found > at - rowStart) return at;
  const std::size_t cut = CharStart(line, rowStart, rowStart + found, glyphs.leadBytes);
  return cut > rowStart ? cut : at;
}

int Saturated(Pixels x) { return static_cast<int>(std::min<Pixels>(x, kMaxX)); }

// The x of the boundary before `row[offset]`, unsaturated.
Pixels WidthTo(std::string_view row, std::size_t offset, const Glyphs& glyphs) {
  Pixels x = 0;
  for (std::size_t at = 0; at < offset && at < row.size();) {
    const std::size_t length = CharLength(row, at, glyphs.leadBytes);
    x = Advance(x, row, at, length, glyphs);
    at += length;
  }
  return x;
}

}  // namespace

int NextX(int x, std::string_view row, std::size_t at, std::size_t length, const Glyphs& glyphs) {
  return Saturated(Advance(x, row, at, length, glyphs));
}

namespace {

// Calls `onRow` with the start of each row after the one at `from`.
template <typename OnRow>
void Wrap(std::string_view line, int width, const Glyphs& glyphs, std::size_t from, OnRow onRow) {
  std::size_t rowStart = from, breakAfterBlank = from;
  Pixels x = 0;
  for (std::size_t at = from; at < line.size();) {
    const std::size_t length = CharLength(line, at, glyphs.leadBytes);
    const Pixels next = Advance(x, line, at, length, glyphs);
    if (next > width && at > rowStart && !MayStandPast(line, rowStart, at, glyphs)) {
      // Back to where the row's last word begins: after its last blank, if the
      // row has one, or where the word-break procedure says.
      const std::size_t cut = glyphs.wordBreak ? WordStartBefore(line, rowStart, at, length, glyphs)
                              : breakAfterBlank > rowStart ? breakAfterBlank
                                                           : at;
      onRow(cut);
      rowStart = breakAfterBlank = at = cut;
      x = 0;
      continue;
    }
    x = next;
    if (IsBlank(line[at])) breakAfterBlank = at + 1;
    at += length;
  }
}

}  // namespace

std::vector<std::size_t> WrapRows(std::string_view line, int width, const Glyphs& glyphs,
                                  std::size_t from) {
  std::vector<std::size_t> rows{from};
  Wrap(line, width, glyphs, from, [&](std::size_t start) { rows.push_back(start); });
  return rows;
}

std::size_t CountRows(std::string_view line, int width, const Glyphs& glyphs) {
  std::size_t rows = 1;
  Wrap(line, width, glyphs, 0, [&](std::size_t) { ++rows; });
  return rows;
}

std::int64_t LineWidth(std::string_view line, const Glyphs& glyphs) {
  return WidthTo(line, line.size(), glyphs);
}

std::int64_t WidestAdvance(const Glyphs& glyphs) {
  Pixels widest = Bounded(glyphs.tabStop);
  for (int byte = 0; byte < 256; ++byte)
    widest =
        std::max({widest, Bounded(glyphs.widths[byte]), Bounded(glyphs.doubleByteWidths[byte])});
  return widest;
}

int XOf(std::string_view row, std::size_t offset, const Glyphs& glyphs) {
  return Saturated(WidthTo(row, offset, glyphs));
}

std::size_t OffsetAtX(std::string_view row, int x, const Glyphs& glyphs) {
  Pixels left = 0;
  for (std::size_t at = 0; at < row.size();) {
    const std::size_t length = CharLength(row, at, glyphs.leadBytes);
    const Pixels right = Advance(left, row, at, length, glyphs);
    if (x < (left + right + 1) / 2) return at;
    left = right;
    at += length;
  }
  return row.size();
}

}  // namespace logpane
