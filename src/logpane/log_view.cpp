/*
 * Maps the log's byte offsets to wrapped rows and x positions and back, and moves the caret,
 * selection and view by that mapping. PosOf turns an offset into a line and a row within it,
 * SpanOf turns that back into bytes, and Walk steps from row to row. Row starts come from `wraps_`
 * and row numbers from `rows_`, which const methods use too, so both are mutable. Caret moves only
 * set `scrollToCaret_`; the methods that look at the view run Settle before they read `top_`.
 */
#include "logpane/log_view.h"

#include <algorithm>
#include <utility>

namespace logpane {
namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace

// The result points into the text itself, so it must not be kept across an edit.
std::string_view LogView::Bytes(RowSpan span) const {
  return std::string_view(text_.Text()).substr(span.begin, span.end - span.begin);
}

std::string LogView::Selected() const {
  return text_.Text().substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

// The caret may stand before the anchor. Besides placing both, this drops a lead byte still
// waiting for its trail byte and ends the run of typing, so the next edit becomes an undo step of
// its own.
void LogView::Select(std::size_t anchor, std::size_t caret) {
  anchor_ = CharStartAt(std::min(anchor, text_.Size()));
  caret_ = CharStartAt(std::min(caret, text_.Size()));
  caretAtRowEnd_ = false;
  pendingLead_.reset();
  EndRun();
}

void LogView::SelectAll() { Select(0, text_.Size()); }

// In "ab  cd", offset 2 steps back onto the "b" and gives {0, 4}, the word with its blanks; offset
// 3 has a blank before it and gives the run of blanks, {2, 4}.
RowSpan LogView::WordAt(std::size_t offset) const {
  const std::string& text = text_.Text();
  const std::size_t line = text_.LineOf(std::min(offset, text_.Size()));
  const std::size_t lineStart = text_.LineStart(line), lineEnd = text_.LineEnd(line);
  offset = std::min(offset, lineEnd);
  // A point just after a word (the boundary nearest to it) still means that
  // word. Blanks, CR and LF are never part of a double-byte character, so
  // the ends found byte by byte are whole characters.
  if (offset > lineStart && !IsBlank(text[offset - 1]) &&
      (offset == lineEnd || IsBlank(text[offset])))
    --offset;
  // Reached on an empty line or after blanks at a line's end. There is no byte of the line to
  // classify here, so the span is empty.
  if (offset == lineEnd) return {offset, offset};
  const auto sameKind = [&](std::size_t at) {
    return IsBlank(text[at]) == IsBlank(text[offset]) && !IsLineBreak(text[at]);
  };
  std::size_t start = offset, end = offset + 1;
  while (start > lineStart && sameKind(start - 1)) --start;
  while (end < lineEnd && sameKind(end)) ++end;
  // As in the edit control, a word takes the blanks after it along.
  if (!IsBlank(text[offset])) {
    while (end < lineEnd && IsBlank(text[end])) ++end;
  }
  return {start, end};
}

// `word_` stays behind as the fixed part that ExtendByWords grows from.
void LogView::SelectWordAt(std::size_t offset) {
  word_ = WordAt(offset);
  Select(word_.begin, word_.end);
}

// The anchor changes sides so that the first word stays selected whichever way the drag goes. With
// {4, 8} chosen first, dragging to {0, 4} selects from 8 back to 0, and dragging to {8, 12}
// selects from 4 to 12.
void LogView::ExtendByWords(std::size_t offset) {
  const RowSpan word = WordAt(offset);
  if (word.begin < word_.begin) {
    Select(word_.end, word.begin);
  } else {
    Select(word_.begin, std::max(word.end, word_.end));
  }
}

void LogView::Move(Motion motion, bool extend) {
  const std::string& text = text_.Text();
  // Without Shift, Left and Right on a selection go to its edge instead of a step past it. The
  // other motions start from the caret even then.
  const bool collapse = !extend && anchor_ != caret_;
  const RowPos from = CaretPos();
  std::size_t to = caret_;
  bool atRowEnd = false;
  switch (motion) {
    case Motion::Left:
      to = collapse ? SelectionStart() : StepLeft(caret_);
      break;
    case Motion::Right:
      to = collapse ? SelectionEnd() : StepRight(caret_);
      break;
    case Motion::WordLeft:
      to = WordStepLeft(caret_);
      break;
    case Motion::WordRight:
      to = WordStepRight(caret_);
      break;
    case Motion::Up:
    case Motion::Down:
    case Motion::PageUp:
    case Motion::PageDown: {
      const RowSpan span = SpanOf(from);
      // x is measured afresh from the caret's own row on each move; no column is remembered from
      // one move to the next.
      const int x = XOf(Bytes(span), caret_ - span.begin, glyphs_);
      const std::ptrdiff_t page = PageRows();
      const std::ptrdiff_t steps = motion == Motion::Up       ? -1
                                   : motion == Motion::Down   ? 1
                                   : motion == Motion::PageUp ? -page
                                                              : page;
      // The view moves by the same page as the caret, which keeps the caret at its height in the
      // view where neither end of the text stops them. `from` was taken before, so scrolling does
      // not alter where the walk starts.
      if (motion == Motion::PageUp || motion == Motion::PageDown) ScrollRows(steps);
      to = OffsetOnRow(Walk(from, steps), x);
      break;
    }
    case Motion::RowStart:
      to = SpanOf(from).begin;
      break;
    case Motion::RowEnd:
      to = SpanOf(from).end;
      // Where the line goes on in the next row, the end of this row is the
      // start of the next: the caret stays on this one.
      atRowEnd = from.row + 1 < LineRows(from.line).size();
      break;
    case Motion::TextStart:
      to = 0;
      break;
    case Motion::TextEnd:
      to = text.size();
      break;
  }
  caret_ = to;
  if (!extend) anchor_ = to;
  caretAtRowEnd_ = atRowEnd;
  pendingLead_.reset();
  EndRun();
  scrollToCaret_ = true;
}

// Both values are kept at 1 or more; LastTop and Settle count back by `1 - visibleRows_`, which
// must not turn positive. A new height alone leaves the wrapping as it is. The row index gets the
// new width through Layout at its next use.
void LogView::SetGeometry(int width, int visibleRows) {
  visibleRows_ = std::max(visibleRows, 1);
  width = std::max(width, 1);
  if (width == width_) return;
  width_ = width;
  Relayout();
}

// Copied field by field, since assigning the whole struct would also overwrite the lead bytes and
// the word-break procedure, which have setters of their own.
void LogView::SetGlyphs(const Glyphs& glyphs) {
  glyphs_.widths = glyphs.widths;
  glyphs_.doubleByteWidths = glyphs.doubleByteWidths;
  glyphs_.tabStop = glyphs.tabStop;
  Relayout();
  rows_.Remeasure();
}

// A procedure changes where rows break but not how wide the bytes are, so the row index is told to
// rewrap, not to remeasure.
void LogView::SetWordBreak(WordBreakProcedure procedure) {
  glyphs_.wordBreak = std::move(procedure);
  Relayout();
  rows_.Rewrap();
}

// The new table must be in place before the anchor and caret are moved, because an offset that was
// a boundary under the old table may now fall inside a character.
void LogView::SetLeadBytes(const LeadBytes& lead) {
  glyphs_.leadBytes = lead;
  Relayout();
  rows_.Remeasure();
  anchor_ = CharStartAt(anchor_);
  caret_ = CharStartAt(caret_);
  pendingLead_.reset();
}

// `top_` is left alone and may name a row its line no longer has; ClampTop corrects that at the
// next Settle. The row-end mark goes because the break it stood at may have moved.
void LogView::Relayout() noexcept {
  wraps_.Clear();
  changedFrom_ = 0;
  caretAtRowEnd_ = false;
}

std::size_t LogView::RowCount() { return rows_.RowCount(Layout()); }

// An offset at a row break counts as the start of the later row, even for a caret that End left on
// the earlier one.
std::size_t LogView::RowOf(std::size_t offset) {
  return RowNumber(PosOf(std::min(offset, text_.Size())));
}

RowSpan LogView::Row(std::size_t row) {
  const RowIndex::LineRow found = rows_.RowAt(row, Layout());
  return SpanOf({found.line, found.row});
}

// The end of the text itself is still valid and gives the last row's length.
std::size_t LogView::RowLengthAt(std::size_t offset) const {
  if (offset > text_.Size()) return 0;
  const RowSpan span = SpanOf(PosOf(offset));
  return span.end - span.begin;
}

std::size_t LogView::FirstVisibleRow() {
  Settle();
  return RowNumber(top_);
}

LogView::RowPos LogView::TopRow() {
  Settle();
  return top_;
}

// Settling first matters: a caret scroll left waiting would pull the view back at the next look.
// The top then stops at LastTop, so the view does not run past the last row.
void LogView::ScrollRows(std::ptrdiff_t rows) {
  Settle();
  top_ = Walk(top_, rows);
  const RowPos lastTop = LastTop();
  if (lastTop < top_) top_ = lastTop;
}

// Moves the view as little as needed: a caret above becomes the top row, one below becomes the
// bottom row. With 5 visible rows, the top at row 10 and the caret at row 20, the walk from the
// top ends at row 14 and the new top is row 16.
void LogView::Settle() {
  ClampTop();
  if (!scrollToCaret_) return;
  scrollToCaret_ = false;
  const RowPos caret = CaretPos();
  if (caret < top_) {
    top_ = caret;
    return;
  }
  // Seen from the top within a view's height: already in view.
  RowPos pos = top_;
  // Takes at most `visibleRows_ - 1` steps, so a caret far away costs no more than one just out of
  // view.
  for (int shown = 1; shown < visibleRows_ && pos < caret; ++shown) Next(pos);
  if (caret <= pos) return;
  top_ = Walk(caret, 1 - visibleRows_);
}

std::vector<RowSpan> LogView::VisibleRows() {
  Settle();
  std::vector<RowSpan> rows{SpanOf(top_)};
  RowPos pos = top_;
  while (static_cast<int>(rows.size()) <= visibleRows_ && Next(pos)) rows.push_back(SpanOf(pos));
  return rows;
}

// Gives up as soon as the walk has passed the target or reached `limit`, so distant rows are not
// counted.
std::ptrdiff_t LogView::RowsDown(std::size_t from, std::size_t to, int limit) const {
  RowPos pos = PosOf(std::min(from, text_.Size()));
  const RowPos target = PosOf(std::min(to, text_.Size()));
  for (std::ptrdiff_t rows = 0; rows <= limit; ++rows) {
    if (pos == target) return rows;
    if (target < pos || !Next(pos)) break;
  }
  return -1;
}

std::ptrdiff_t LogView::CaretRowInView() {
  Settle();
  const RowPos caret = CaretPos();
  RowPos pos = top_;
  // The bound includes `visibleRows_` itself, to cover the extra row that VisibleRows returns
  // below the whole ones.
  for (std::ptrdiff_t row = 0; row <= visibleRows_; ++row) {
    if (pos == caret) return row;
    if (caret < pos || !Next(pos)) break;
  }
  return -1;
}

LogView::Place LogView::PlaceOf(std::size_t offset) {
  offset = std::min(offset, text_.Size());
  const std::size_t first = FirstVisibleRow();
  const std::size_t row = RowNumber(PlaceRow(offset));
  // Converted to signed before subtracting: row 3 with row 5 at the top must give -2, not a huge
  // unsigned number.
  return {static_cast<std::ptrdiff_t>(row) - static_cast<std::ptrdiff_t>(first), XInRow(offset)};
}

int LogView::XInRow(std::size_t offset) const {
  offset = std::min(offset, text_.Size());
  const RowSpan span = SpanOf(PlaceRow(offset));
  return XOf(Bytes(span), offset - span.begin, glyphs_);
}

std::size_t LogView::OffsetAt(std::ptrdiff_t rowFromTop, int x) {
  Settle();
  return OffsetOnRow(Walk(top_, rowFromTop), x);
}

std::string_view LogView::LineBytes(std::size_t line) const { return text_.Line(line); }

// Row starts are offsets from the line's start. The callers rely on the list having at least one
// entry, even for an empty line, and on the first being 0; otherwise `size() - 1` here and the `-
// 1` in PosOf would wrap around.
const std::vector<std::size_t>& LogView::LineRows(std::size_t line) const {
  return wraps_.Rows(line, LineBytes(line), width_, glyphs_);
}

std::size_t LogView::LineRowCount(std::size_t line) const {
  // Counting needs no row starts kept: a line that the view has not looked
  // at is counted without keeping them.
  return wraps_.Holds(line) ? LineRows(line).size() : CountRows(LineBytes(line), width_, glyphs_);
}

// For a line starting at 100 with row starts {0, 40, 75}, row 1 is {140, 175} and row 2 runs from
// 175 to the line's end. A row number past the line's last is taken as the last.
RowSpan LogView::SpanOf(RowPos pos) const {
  const std::vector<std::size_t>& rows = LineRows(pos.line);
  const std::size_t start = text_.LineStart(pos.line);
  const std::size_t row = std::min(pos.row, rows.size() - 1);
  return {start + rows[row],
          row + 1 < rows.size() ? start + rows[row + 1] : text_.LineEnd(pos.line)};
}

LogView::RowPos LogView::PosOf(std::size_t offset) const {
  const std::size_t line = text_.LineOf(offset);
  const std::vector<std::size_t>& rows = LineRows(line);
  // Finds the first row start beyond the offset; the row before it holds the offset. With starts
  // {0, 40, 75}, offset 39 is in row 0 and offset 40 in row 1.
  const auto after = std::upper_bound(rows.begin(), rows.end(), offset - text_.LineStart(line));
  return {line, static_cast<std::size_t>(after - rows.begin()) - 1};
}

// `caretAtRowEnd_` counts only where the caret really is at a row's start. Thanks to this,
// pressing End again stays on the same row instead of going on to the next.
LogView::RowPos LogView::CaretPos() const {
  RowPos pos = PosOf(caret_);
  if (caretAtRowEnd_ && pos.row > 0 && SpanOf(pos).begin == caret_) --pos.row;
  return pos;
}

LogView::RowPos LogView::PlaceRow(std::size_t offset) const {
  return offset == caret_ ? CaretPos() : PosOf(offset);
}

// At the last row this returns false and leaves `pos` as it was, which the walking loops rely on
// to stop there.
bool LogView::Next(RowPos& pos) const {
  if (pos.row + 1 < LineRows(pos.line).size()) {
    ++pos.row;
    return true;
  }
  if (pos.line + 1 >= text_.LineCount()) return false;
  pos = {pos.line + 1, 0};
  return true;
}

bool LogView::Previous(RowPos& pos) const {
  if (pos.row > 0) {
    --pos.row;
    return true;
  }
  if (pos.line == 0) return false;
  pos = {pos.line - 1, LineRows(pos.line - 1).size() - 1};
  return true;
}

LogView::RowPos LogView::Walk(RowPos from, std::ptrdiff_t steps) const {
  // Negated one step short, so that the most negative count does not
  // overflow.
  const std::size_t up = steps < 0 ? static_cast<std::size_t>(-(steps + 1)) + 1 : 0;
  const std::size_t down = steps > 0 ? static_cast<std::size_t>(steps) : 0;
  // A line holds no more rows than bytes, or one row when it is empty, so a
  // count of rows past these bounds goes to either end without counting.
  if (up > text_.LineStart(from.line) + from.line + from.row) return {};
  if (down >= text_.Size() + text_.LineCount()) {
    const std::size_t lastLine = text_.LineCount() - 1;
    return {lastLine, LineRows(lastLine).size() - 1};
  }
  // A few rows are walked one by one, which counts no rows above them;
  // further ones are found by their number.
  constexpr std::size_t kWalked = 64;
  if (up > kWalked || down > kWalked) {
    const std::size_t row = RowNumber(from);
    // One of `up` and `down` is 0 here. Going up is capped at `row`, so 150 up from row 100 gives
    // row 0 instead of wrapping around.
    const RowIndex::LineRow found = rows_.RowAt(row - std::min(row, up) + down, Layout());
    return {found.line, found.row};
  }
  for (; steps > 0 && Next(from); --steps) {
  }
  for (; steps < 0 && Previous(from); ++steps) {
  }
  return from;
}

// The top that puts the text's last row at the bottom of the view. When the text has fewer rows
// than the view, Walk stops at the first row.
LogView::RowPos LogView::LastTop() const {
  const std::size_t lastLine = text_.LineCount() - 1;
  return Walk({lastLine, LineRows(lastLine).size() - 1}, 1 - visibleRows_);
}

// Edits do not adjust `top_`, so its line or row may have gone since the last look.
void LogView::ClampTop() {
  if (top_.line >= text_.LineCount()) top_ = {text_.LineCount() - 1, 0};
  top_.row = std::min(top_.row, LineRows(top_.line).size() - 1);
}

// Row counts are taken through LineRowCount, so a line whose row starts are already kept is not
// wrapped a second time.
RowLayout LogView::Layout() const {
  return {text_, glyphs_, width_, [this](std::size_t line) { return LineRowCount(line); }};
}

std::size_t LogView::RowNumber(RowPos pos) const {
  return rows_.RowsBefore(pos.line, Layout()) + pos.row;
}

// A trail byte can have the same value as a lead byte, so neighbouring bytes alone do not tell
// where a character starts. The line's start is passed as a boundary that is certain.
std::size_t LogView::CharStartAt(std::size_t offset) const {
  return CharStart(text_.Text(), text_.LineStart(text_.LineOf(offset)), offset, glyphs_.leadBytes);
}

std::size_t LogView::StepLeft(std::size_t offset) const {
  if (offset == 0) return 0;
  const std::string& text = text_.Text();
  if (offset >= 2 && text[offset - 2] == '\r' && text[offset - 1] == '\n') return offset - 2;
  // One byte back may land on a trail byte: from 6, after a character in bytes 4 and 5, it lands
  // on 5 and is brought to 4.
  return CharStartAt(offset - 1);
}

std::size_t LogView::StepRight(std::size_t offset) const {
  const std::string& text = text_.Text();
  if (offset >= text.size()) return text.size();
  if (offset + 1 < text.size() && text[offset] == '\r' && text[offset + 1] == '\n')
    return offset + 2;
  return offset + CharLength(text, offset, glyphs_.leadBytes);
}

// Without a procedure the step runs across line breaks. With one, it sees a single line at a time,
// so a line's edge is a stop of its own.
std::size_t LogView::WordStepLeft(std::size_t offset) const {
  const std::string& text = text_.Text();
  if (!glyphs_.wordBreak) {
    // Back over blanks and line breaks, then over the word before them.
    while (offset > 0 && (IsBlank(text[offset - 1]) || IsLineBreak(text[offset - 1]))) --offset;
    while (offset > 0 && !IsBlank(text[offset - 1]) && !IsLineBreak(text[offset - 1])) --offset;
    return offset;
  }
  const std::size_t line = text_.LineOf(offset);
  const std::size_t start = text_.LineStart(line);
  // From a line's start, to the end of the line before.
  if (offset == start) return line > 0 ? text_.LineEnd(line - 1) : 0;
  const std::size_t found =
      glyphs_.wordBreak(LineBytes(line), offset - start, WordBreakQuestion::Left);
  // The procedure's answer is relative to the line. With the line at 100 and the offset at 110, an
  // answer of 6 gives 106; an answer of 10 or more is no step left, and StepLeft is used so that
  // the key still moves the caret.
  const std::size_t to = found < offset - start ? CharStartAt(start + found) : offset;
  return to < offset ? to : StepLeft(offset);
}

std::size_t LogView::WordStepRight(std::size_t offset) const {
  const std::string& text = text_.Text();
  if (!glyphs_.wordBreak) {
    // Over the word, then over the blanks and line breaks after it.
    while (offset < text.size() && !IsBlank(text[offset]) && !IsLineBreak(text[offset])) ++offset;
    while (offset < text.size() && (IsBlank(text[offset]) || IsLineBreak(text[offset]))) ++offset;
    return offset;
  }
  const std::size_t line = text_.LineOf(offset);
  const std::size_t start = text_.LineStart(line), end = text_.LineEnd(line);
  // From a line's end, to the start of the line after.
  if (offset >= end) return line + 1 < text_.LineCount() ? text_.LineStart(line + 1) : end;
  const std::size_t found =
      glyphs_.wordBreak(LineBytes(line), offset - start, WordBreakQuestion::Right);
  // An answer past the line's end is ignored, and one that does not get beyond `offset`, also
  // after rounding to a character's start, falls back to StepRight.
  const std::size_t to = found <= end - start ? CharStartAt(start + found) : offset;
  return to > offset ? to : StepRight(offset);
}

std::size_t LogView::OffsetOnRow(RowPos pos, int x) const {
  const RowSpan span = SpanOf(pos);
  return span.begin + OffsetAtX(Bytes(span), x, glyphs_);
}

}  // namespace logpane
