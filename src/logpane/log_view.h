// The log as a text box shows and edits it, with no window behind it: the
// text, the caret and selection, word wrap at a width and the rows in view.
//
// Rows are the wrapped rows of the text, the lines that the edit messages
// count. Only what is asked for is wrapped: the rows around the view, and,
// for questions by row number, the lines up to the one asked about, whose
// row counts are kept until an edit or a new width changes them. An append
// wraps nothing by itself, and its scroll to the caret waits until the view
// is next looked at (`Settle`), so its cost does not grow with the log.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "logpane/log_text.h"
#include "logpane/row_wrap.h"

namespace logpane {

// A row's bytes: from `begin` to `end`, without the CR LF that ends a line.
struct RowSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

enum class Motion {
  Left,
  Right,
  WordLeft,
  WordRight,
  Up,
  Down,
  RowStart,
  RowEnd,
  TextStart,
  TextEnd,
  PageUp,
  PageDown,
};

class LogView {
 public:
  const LogText& Text() const { return text_; }
  std::string_view Bytes(RowSpan span) const;

  // Replaces the whole text: caret at the start, shown from the start, not
  // modified.
  void SetText(std::string_view text);
  // Adds to the end whatever the selection; the caret stands after the
  // insertion, nothing is selected, and the caret is scrolled into view.
  void Append(std::string_view insertion);
  // Replaces the selection (or inserts at the caret); the caret follows the
  // insertion and is scrolled into view. A limit cuts the insertion short.
  void ReplaceSelection(std::string_view insertion);
  // A character typed by the user: CR inserts CR LF, backspace deletes.
  void Type(char c);
  // Delete: the selection, else the character (or CR LF) after the caret.
  void DeleteForward();

  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  // 0: no limit.
  void SetLimit(std::size_t limit) { limit_ = limit; }
  std::size_t Limit() const { return limit_; }

  std::size_t Anchor() const { return anchor_; }
  std::size_t Caret() const { return caret_; }
  std::size_t SelectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  std::size_t SelectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
  std::string Selected() const;
  // Offsets past the end stand for the end. The view does not move.
  void Select(std::size_t anchor, std::size_t caret);
  void SelectAll();
  // The word (or the run of blanks) at `offset`.
  void SelectWordAt(std::size_t offset);
  // Moves the caret as the keys do; `extend` keeps the anchor (Shift).
  void Move(Motion motion, bool extend);

  // The width that rows wrap at and how many whole rows the view shows.
  void SetGeometry(int width, int visibleRows);
  void SetGlyphs(const Glyphs& glyphs);
  const Glyphs& CurrentGlyphs() const { return glyphs_; }

  std::size_t RowCount();
  // The row that holds `offset` (past the end: the last row).
  std::size_t RowOf(std::size_t offset);
  // Row number `row`; past the last, the last.
  RowSpan Row(std::size_t row);
  std::size_t FirstVisibleRow();

  void ScrollRows(std::ptrdiff_t rows);
  void ScrollCaretIntoView() { scrollToCaret_ = true; }
  // Does the scrolling that waits; every look at the view does it first.
  void Settle();
  // The rows in view, from the top, one more than fit when there are more.
  std::vector<RowSpan> VisibleRows();
  // How many rows down from the row at `from` the row at `to` stands, if it
  // is at most `limit` rows down; otherwise -1.
  std::ptrdiff_t RowsDown(std::size_t from, std::size_t to, int limit) const;
  // The caret's row counted from the top of the view, or -1 when out of view.
  std::ptrdiff_t CaretRowInView();
  // Where `offset` shows: rows below the top of the view (negative above it)
  // and x from the rows' left edge.
  struct Place {
    std::ptrdiff_t row = 0;
    int x = 0;
  };
  Place PlaceOf(std::size_t offset);
  // The x of `offset` from its row's left edge.
  int XInRow(std::size_t offset) const;
  // The character boundary nearest to `x` on the row `rowFromTop` rows below
  // the top of the view (clamped to the text's rows).
  std::size_t OffsetAt(std::ptrdiff_t rowFromTop, int x);

 private:
  // A row as a line and the row's number within that line.
  struct RowPos {
    std::size_t line = 0;
    std::size_t row = 0;
    bool operator==(const RowPos&) const = default;
    auto operator<=>(const RowPos&) const = default;
  };

  std::vector<std::size_t> LineRows(std::size_t line) const;
  RowSpan SpanOf(RowPos pos) const;
  RowPos PosOf(std::size_t offset) const;
  bool Next(RowPos& pos) const;
  bool Previous(RowPos& pos) const;
  // `steps` rows down (negative: up), stopping at either end.
  RowPos Walk(RowPos from, std::ptrdiff_t steps) const;
  RowPos LastTop() const;
  void ClampTop();
  void ExtendRowCounts(std::size_t throughLine);
  // The text changed from `offset` on: the row counts from its line on go.
  void Edit(std::size_t start, std::size_t end, std::string_view insertion);
  std::size_t StepLeft(std::size_t offset) const;
  std::size_t StepRight(std::size_t offset) const;
  std::size_t OffsetOnRow(RowPos pos, int x) const;

  LogText text_;
  Glyphs glyphs_;
  int width_ = 1;
  int visibleRows_ = 1;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  bool modified_ = false;
  std::size_t limit_ = 0;
  RowPos top_;
  bool scrollToCaret_ = false;
  // rowsBefore_[i]: rows of the lines before line i, known for the first
  // rowsBefore_.size() lines.
  std::vector<std::size_t> rowsBefore_{0};
};

}  // namespace logpane
