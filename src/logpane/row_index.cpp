/*
 * Keeps a cached row count per block of lines and answers row questions from running sums over
 * those counts. A question first drops row sums made for another layout, then brings the line sums
 * up to date, and counts blocks only as far as it needs. An edit rebuilds the blocks it touches
 * and pulls both sums back to the first of them. Reserve has to come before Edited, whose vector
 * changes rely on that room.
 */
#include "logpane/row_index.h"

#include <algorithm>

namespace logpane {
namespace {

// Room for `needed` entries, grown by doubling as the log grows.
template <typename T>
void Room(std::vector<T>& entries, std::size_t needed) {
  if (needed > entries.capacity()) entries.reserve(std::max(needed, 2 * entries.capacity()));
}

}  // namespace

RowIndex::RowIndex(std::size_t linesPerBlock)
    : linesPerBlock_(std::max<std::size_t>(linesPerBlock, 1)) {}

void RowIndex::Reserve(std::size_t moreLines) {
  // The blocks that an edit writes number at most those it replaces, one
  // more for every block's worth of lines it adds, and one more.
  const std::size_t needed = blocks_.size() + moreLines / linesPerBlock_ + 2;
  // With 256 lines per block, adding 300 lines to one full block gives 556 lines in 3 blocks, and
  // this asks room for 1 + 1 + 2 = 4.
  Room(blocks_, needed);
  Room(linesBefore_, needed + 1);
  Room(rowsBefore_, needed + 1);
}

void RowIndex::Edited(std::size_t line, std::size_t oldEnd, std::size_t newEnd,
                      const RowLayout& layout) {
  SumLines();
  // Needs oldEnd > line, so that an edit replaces at least one old line and tail is not before
  // head.
  const std::size_t head = BlockOfLine(line), tail = BlockOfLine(oldEnd - 1);
  const std::size_t first = linesBefore_[head];
  const std::size_t end = linesBefore_[tail + 1] - oldEnd + newEnd;
  linesSummed_ = std::min(linesSummed_, head);
  rowsSummed_ = std::min(rowsSummed_, head);
  if (head == tail && end - first <= linesPerBlock_) {
    // Within one block, as every append and keystroke is: its bounds only
    // grow.
    Block& block = blocks_[head];
    block.lines = end - first;
    Widen(block, line, newEnd, layout);
    // Zero matches no layout, as breaks_ starts at 1, so the next Count cannot reuse the old rows.
    block.countedFor = {};
    return;
  }
  // The lines that the edit kept in the first and last block it touched
  // stay within those blocks' bounds.
  const Block& before = blocks_[head];
  const Block& after = blocks_[tail];
  const bool keptMeasured = before.measuredFor == measure_ && after.measuredFor == measure_;
  // Copied out now, because the insert or erase below moves or overwrites the blocks that before
  // and after refer to.
  const std::int64_t keptWidest = std::max(before.widest, after.widest);
  // Within the room that Reserve made: nothing from here on allocates.
  const std::size_t replaced = tail + 1 - head;
  const std::size_t count = (end - first + linesPerBlock_ - 1) / linesPerBlock_;
  const auto from = blocks_.begin() + static_cast<std::ptrdiff_t>(head);
  if (count > replaced) {
    blocks_.insert(from + static_cast<std::ptrdiff_t>(replaced), count - replaced, Block{});
  } else {
    blocks_.erase(from + static_cast<std::ptrdiff_t>(count),
                  from + static_cast<std::ptrdiff_t>(replaced));
  }
  linesBefore_.resize(blocks_.size() + 1);
  rowsBefore_.resize(blocks_.size() + 1);
  for (std::size_t at = first, b = head; at < end; ++b) {
    const std::size_t lines = std::min(linesPerBlock_, end - at);
    const bool keepsLines = at < line || at + lines > newEnd;
    Block& block = blocks_[b];
    // A block holding unedited lines whose widths are out of date gets measuredFor 0, which leaves
    // its widths to Count. One made only of written lines starts at 0 and is measured by Widen.
    block = {.lines = lines,
             .widest = keepsLines ? keptWidest : 0,
             .measuredFor = !keepsLines || keptMeasured ? measure_ : 0};
    for (std::size_t each = at; each < at + lines; ++each)
      block.longest = std::max(block.longest, layout.text.Line(each).size());
    Widen(block, std::max(at, line), std::min(at + lines, newEnd), layout);
    at += lines;
  }
}

void RowIndex::Rewrap() noexcept { ++breaks_; }

void RowIndex::Remeasure() noexcept {
  ++measure_;
  // LayoutOf holds breaks_ but not measure_, so without this the rows counted with the old glyphs
  // would still match.
  Rewrap();
}

std::size_t RowIndex::RowCount(const RowLayout& layout) {
  SumsFor(layout);
  SumRowsUpTo(blocks_.size(), layout);
  return rowsBefore_.back();
}

std::size_t RowIndex::RowsBefore(std::size_t line, const RowLayout& layout) {
  SumsFor(layout);
  SumLines();
  const std::size_t b = BlockOfLine(line);
  SumRowsUpTo(b, layout);
  std::size_t rows = rowsBefore_[b];
  if (OneRowPerLine(blocks_[b], layout)) return rows + (line - linesBefore_[b]);
  for (std::size_t each = linesBefore_[b]; each < line; ++each) rows += LineRows(each, layout);
  return rows;
}

RowIndex::LineRow RowIndex::RowAt(std::size_t row, const RowLayout& layout) {
  SumsFor(layout);
  SumLines();
  // The blocks are counted as far as the row asked for, and no further.
  while (rowsSummed_ < blocks_.size() && rowsBefore_[rowsSummed_] <= row)
    SumRowsUpTo(rowsSummed_ + 1, layout);
  // Still true only when every block is counted and the row lies past the end.
  if (rowsBefore_[rowsSummed_] <= row) {
    const std::size_t last = linesBefore_.back() - 1;
    return {last, LineRows(last, layout) - 1};
  }
  // Entries past rowsSummed_ may be stale, so the search stops there. With sums 0, 5, 9, row 5
  // finds the 9 and steps back to block 1, at row 0 within it.
  const auto summed = rowsBefore_.begin() + static_cast<std::ptrdiff_t>(rowsSummed_) + 1;
  const std::size_t b =
      static_cast<std::size_t>(std::upper_bound(rowsBefore_.begin(), summed, row) -
                               rowsBefore_.begin()) -
      1;
  std::size_t within = row - rowsBefore_[b];
  const std::size_t first = linesBefore_[b], last = first + blocks_[b].lines - 1;
  if (OneRowPerLine(blocks_[b], layout)) return {first + within, 0};
  for (std::size_t line = first;; ++line) {
    const std::size_t rows = LineRows(line, layout);
    if (within < rows || line == last) return {line, std::min(within, rows - 1)};
    within -= rows;
  }
}

// Needs linesBefore_ up to date and a line below the total; a line at the total would give an
// index one past the last block.
std::size_t RowIndex::BlockOfLine(std::size_t line) {
  const auto after = std::upper_bound(linesBefore_.begin() + 1, linesBefore_.end(), line);
  return static_cast<std::size_t>(after - linesBefore_.begin()) - 1;
}

void RowIndex::SumLines() {
  for (; linesSummed_ < blocks_.size(); ++linesSummed_)
    linesBefore_[linesSummed_ + 1] = linesBefore_[linesSummed_] + blocks_[linesSummed_].lines;
}

void RowIndex::SumRowsUpTo(std::size_t block, const RowLayout& layout) {
  SumLines();
  for (; rowsSummed_ < block; ++rowsSummed_) {
    Count(rowsSummed_, layout);
    rowsBefore_[rowsSummed_ + 1] = rowsBefore_[rowsSummed_] + blocks_[rowsSummed_].rows[0];
  }
}

void RowIndex::Count(std::size_t b, const RowLayout& layout) {
  Block& block = blocks_[b];
  const std::uint64_t counted = LayoutOf(layout);
  if (block.countedFor[0] == counted) return;
  // Swapping keeps both counts, so going back and forth between two widths counts nothing again.
  if (block.countedFor[1] == counted) {
    std::swap(block.rows[0], block.rows[1]);
    std::swap(block.countedFor[0], block.countedFor[1]);
    return;
  }
  const std::size_t first = linesBefore_[b], end = first + block.lines;
  std::size_t rows = 0;
  if (OneRowPerLine(block, layout)) {
    rows = block.lines;
  } else if (block.measuredFor == measure_) {
    for (std::size_t line = first; line < end; ++line) rows += LineRows(line, layout);
  } else {
    // Measured on the way, so that its bounds hold for the glyphs again.
    std::size_t longest = 0;
    std::int64_t widest = 0;
    for (std::size_t line = first; line < end; ++line) {
      const std::int64_t width = LineWidth(layout.text.Line(line), layout.glyphs);
      rows += width <= layout.width ? 1 : layout.wrappedRows(line);
      longest = std::max(longest, layout.text.Line(line).size());
      widest = std::max(widest, width);
    }
    // Replaces the bounds rather than raising them, so a bound left high by a line since shortened
    // or removed comes down to the exact value.
    block.longest = longest;
    block.widest = widest;
    block.measuredFor = measure_;
  }
  block.rows = {rows, block.rows[0]};
  block.countedFor = {counted, block.countedFor[0]};
}

std::uint64_t RowIndex::LayoutOf(const RowLayout& layout) const {
  // The cast to 32 bits keeps a negative width from spilling its sign into the half that holds
  // breaks_.
  return breaks_ << 32 | static_cast<std::uint32_t>(layout.width);
}

void RowIndex::SumsFor(const RowLayout& layout) {
  const std::uint64_t counted = LayoutOf(layout);
  if (counted == summedFor_) return;
  summedFor_ = counted;
  rowsSummed_ = 0;
}

bool RowIndex::OneRowPerLine(const Block& block, const RowLayout& layout) {
  if (block.measuredFor == measure_) return block.widest <= layout.width;
  // Without current widths, bytes decide: 100 bytes at an advance of 8 fit a width of 800.
  return static_cast<std::int64_t>(block.longest) * WidestAdvance(layout) <= layout.width;
}

std::size_t RowIndex::LineRows(std::size_t line, const RowLayout& layout) {
  const auto most =
      static_cast<std::int64_t>(layout.text.Line(line).size()) * WidestAdvance(layout);
  // The bound can exceed the width for a line that does fit, so wrappedRows is asked about such
  // lines too.
  return most <= layout.width ? 1 : layout.wrappedRows(line);
}

std::int64_t RowIndex::WidestAdvance(const RowLayout& layout) {
  // Scans the glyph tables once per measure_ number, so changed glyphs go unnoticed until
  // Remeasure is called.
  if (advanceFor_ != measure_) {
    advance_ = logpane::WidestAdvance(layout.glyphs);
    advanceFor_ = measure_;
  }
  return advance_;
}

void RowIndex::Widen(Block& block, std::size_t from, std::size_t to,
                     const RowLayout& layout) const {
  for (std::size_t line = from; line < to; ++line) {
    block.longest = std::max(block.longest, layout.text.Line(line).size());
    // Widths of older glyphs are left alone, since mixing in new ones would give a bound for
    // neither.
    if (block.measuredFor == measure_)
      block.widest = std::max(block.widest, LineWidth(layout.text.Line(line), layout.glyphs));
  }
}

}  // namespace logpane
