// The row index: how many rows the log's lines wrap into, kept per block of
// lines, so that the row count, the rows before a line and the line of a row
// cost a step per block, not a line, and a few hundred lines at most are
// looked at one by one.
//
// Each block keeps its line count, its rows at the width, and two
// bounds that no width changes: its longest line in bytes and its widest
// line in pixels, as one row. A block whose widest line fits the width holds
// one row per line, counted without looking at a line; so does one whose
// longest line, times the widest character, fits. Only the lines of blocks
// that hold a line wider than the width are wrapped to be counted.
//
// What a change costs:
// - An edit measures the lines it wrote (and, where it spills over a block,
//   the bytes of the lines around them, by their starts); the blocks after
//   it keep their counts and only their running sums are added again, once,
//   on the next question. An append touches the last block only.
// - A new width or word-break procedure keeps the widths: each block is
//   counted again when asked, and wrapped only where a line is wider. Each
//   block keeps its rows at the last two widths, so that a pane that goes
//   back to a width (maximised and restored) finds them again.
// - New glyphs or lead bytes change every width: each block is measured
//   again when asked, unless its longest line fits at the widest character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "logpane/log_text.h"
#include "logpane/row_wrap.h"

namespace logpane {

// What the index measures lines by, as they stand when it is asked.
struct RowLayout {
  const LogText& text;
  const Glyphs& glyphs;
  int width;
  // The rows of a line wider than the width.
  std::function<std::size_t(std::size_t line)> wrappedRows;
};

class RowIndex {
 public:
  static constexpr std::size_t kLinesPerBlock = 256;
  // Blocks of up to `linesPerBlock` lines (at least 1); small ones for tests.
  explicit RowIndex(std::size_t linesPerBlock = kLinesPerBlock);

  // A row as a line and the row's number within that line.
  struct LineRow {
    std::size_t line = 0;
    std::size_t row = 0;
  };

  // Makes room for an edit that adds up to `moreLines` lines, so that Edited
  // cannot fail. Throws std::bad_alloc, having changed nothing.
  void Reserve(std::size_t moreLines);
  // The text's lines from `line` up to `oldEnd` became those from `line` up
  // to `newEnd`; the lines before and after them kept their bytes. Measures
  // the lines written.
  void Edited(std::size_t line, std::size_t oldEnd, std::size_t newEnd, const RowLayout& layout);
  // Where rows break changed (a new width needs no call: the rows are kept
  // by width).
  void Rewrap() noexcept;
  // The glyphs or lead bytes changed, and with them every line's width.
  void Remeasure() noexcept;

  std::size_t RowCount(const RowLayout& layout);
  // The rows of the lines before `line`.
  std::size_t RowsBefore(std::size_t line, const RowLayout& layout);
  // Row number `row`; past the last, the last.
  LineRow RowAt(std::size_t row, const RowLayout& layout);

 private:
  struct Block {
    std::size_t lines = 0;
    // Bounds on the longest line in bytes and the widest in pixels, as one
    // row: exact when the block was made or measured, no less after edits.
    std::size_t longest = 0;
    std::int64_t widest = 0;
    // The widths hold for glyphs `measuredFor` (see measure_). The rows at
    // the last two layouts counted (see LayoutOf), the latest first.
    std::uint64_t measuredFor = 0;
    std::array<std::size_t, 2> rows{};
    std::array<std::uint64_t, 2> countedFor{};
  };

  // The layout that rows are counted for: where rows break, and the width.
  std::uint64_t LayoutOf(const RowLayout& layout) const;
  // Starts the running sums of rows again when they are of another layout.
  void SumsFor(const RowLayout& layout);

  std::size_t BlockOfLine(std::size_t line);
  // Brings linesBefore_ up to date.
  void SumLines();
  // Brings rowsBefore_ up to date up to block `block`, counting the blocks
  // before it.
  void SumRowsUpTo(std::size_t block, const RowLayout& layout);
  void Count(std::size_t block, const RowLayout& layout);
  // Whether every line of the block is one row.
  bool OneRowPerLine(const Block& block, const RowLayout& layout);
  std::size_t LineRows(std::size_t line, const RowLayout& layout);
  std::int64_t WidestAdvance(const RowLayout& layout);
  // Takes the lines from `from` to `to` into the block's bounds.
  void Widen(Block& block, std::size_t from, std::size_t to, const RowLayout& layout) const;

  std::size_t linesPerBlock_;
  std::vector<Block> blocks_{Block{.lines = 1, .measuredFor = 1}};
  // linesBefore_[b], rowsBefore_[b]: the lines and rows of the blocks before
  // block b, one more entry than blocks; up to date up to the entries
  // linesSummed_ and rowsSummed_, the rows for layout summedFor_.
  std::vector<std::size_t> linesBefore_{0, 1};
  std::vector<std::size_t> rowsBefore_{0, 0};
  std::size_t linesSummed_ = 1;
  std::size_t rowsSummed_ = 0;
  std::uint64_t summedFor_ = 0;
  // Each change of the glyphs (measure_) or of where rows break (breaks_)
  // takes a new number, which the blocks' widths and rows are checked
  // against.
  std::uint64_t measure_ = 1;
  std::uint64_t breaks_ = 1;
  // WidestAdvance of the glyphs numbered advanceFor_.
  std::int64_t advance_ = 0;
  std::uint64_t advanceFor_ = 0;
};

}  // namespace logpane
