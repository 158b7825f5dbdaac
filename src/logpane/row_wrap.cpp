#include "logpane/row_wrap.h"

namespace logpane {
namespace {

int Advance(int x, char c, const Glyphs& glyphs) {
  if (c == '\t') return glyphs.tabStop > 0 ? (x / glyphs.tabStop + 1) * glyphs.tabStop : x;
  return x + glyphs.Width(static_cast<unsigned char>(c));
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::size_t> WrapRows(std::string_view line, int width, const Glyphs& glyphs) {
  std::vector<std::size_t> rows{0};
  std::size_t rowStart = 0, breakAfterBlank = 0;
  int x = 0;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const int next = Advance(x, line[at], glyphs);
    if (next > width && at > rowStart && !IsBlank(line[at])) {
      // Back to the last blank of the row, if the row has one.
      const std::size_t cut = breakAfterBlank > rowStart ? breakAfterBlank : at;
      rows.push_back(cut);
      rowStart = cut;
      breakAfterBlank = cut;
      x = 0;
      at = cut - 1;
      continue;
    }
    x = next;
    if (IsBlank(line[at])) breakAfterBlank = at + 1;
  }
  return rows;
}

int XOf(std::string_view row, std::size_t offset, const Glyphs& glyphs) {
  int x = 0;
  for (std::size_t at = 0; at < offset && at < row.size(); ++at) x = Advance(x, row[at], glyphs);
  return x;
}

std::size_t OffsetAtX(std::string_view row, int x, const Glyphs& glyphs) {
  int left = 0;
  for (std::size_t at = 0; at < row.size(); ++at) {
    const int right = Advance(left, row[at], glyphs);
    if (x < (left + right + 1) / 2) return at;
    left = right;
  }
  return row.size();
}

}  // namespace logpane
