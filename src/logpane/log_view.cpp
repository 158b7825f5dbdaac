#include "logpane/log_view.h"

#include <algorithm>

namespace logpane {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::string_view LogView::Bytes(RowSpan span) const {
  return std::string_view(text_.Text()).substr(span.begin, span.end - span.begin);
}

void LogView::SetText(std::string_view text) {
  Edit(0, text_.Size(), text);
  anchor_ = caret_ = 0;
  top_ = {};
  scrollToCaret_ = false;
  modified_ = false;
}

void LogView::Append(std::string_view insertion) {
  Edit(text_.Size(), text_.Size(), insertion);
  anchor_ = caret_ = text_.Size();
  scrollToCaret_ = true;
  modified_ = true;
}

void LogView::ReplaceSelection(std::string_view insertion) {
  const std::size_t start = SelectionStart(), end = SelectionEnd();
  if (limit_ != 0) {
    const std::size_t kept = text_.Size() - (end - start);
    insertion = insertion.substr(0, limit_ > kept ? limit_ - kept : 0);
  }
  Edit(start, end, insertion);
  anchor_ = caret_ = start + insertion.size();
  scrollToCaret_ = true;
  modified_ = true;
}

void LogView::Type(char c) {
  if (c == '\b') {
    if (anchor_ == caret_) anchor_ = StepLeft(caret_);
    ReplaceSelection({});
  } else if (c == '\r') {
    ReplaceSelection("\r\n");
  } else {
    ReplaceSelection(std::string_view(&c, 1));
  }
}

void LogView::DeleteForward() {
  if (anchor_ == caret_) anchor_ = StepRight(caret_);
  ReplaceSelection({});
}

std::string LogView::Selected() const {
  return text_.Text().substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void LogView::Select(std::size_t anchor, std::size_t caret) {
  anchor_ = std::min(anchor, text_.Size());
  caret_ = std::min(caret, text_.Size());
}

void LogView::SelectAll() { Select(0, text_.Size()); }

void LogView::SelectWordAt(std::size_t offset) {
  const std::string& text = text_.Text();
  const std::size_t line = text_.LineOf(std::min(offset, text_.Size()));
  const std::size_t lineStart = text_.LineStart(line), lineEnd = text_.LineEnd(line);
  offset = std::min(offset, lineEnd);
  // A point just after a word (the boundary nearest to it) still means that word.
  if (offset > lineStart && !IsBlank(text[offset - 1]) &&
      (offset == lineEnd || IsBlank(text[offset])))
    --offset;
  if (offset == lineEnd) return Select(offset, offset);
  const auto sameKind = [&](std::size_t at) {
    return IsBlank(text[at]) == IsBlank(text[offset]) && !IsLineBreak(text[at]);
  };
  std::size_t start = offset, end = offset + 1;
  while (start > lineStart && sameKind(start - 1)) --start;
  while (end < lineEnd && sameKind(end)) ++end;
  Select(start, end);
}

void LogView::Move(Motion motion, bool extend) {
  const std::string& text = text_.Text();
  const bool collapse = !extend && anchor_ != caret_;
  std::size_t to = caret_;
  switch (motion) {
    case Motion::Left:
      to = collapse ? SelectionStart() : StepLeft(caret_);
      break;
    case Motion::Right:
      to = collapse ? SelectionEnd() : StepRight(caret_);
      break;
    case Motion::WordLeft:
      while (to > 0 && (IsBlank(text[to - 1]) || IsLineBreak(text[to - 1]))) --to;
      while (to > 0 && !IsBlank(text[to - 1]) && !IsLineBreak(text[to - 1])) --to;
      break;
    case Motion::WordRight:
      while (to < text.size() && !IsBlank(text[to]) && !IsLineBreak(text[to])) ++to;
      while (to < text.size() && (IsBlank(text[to]) || IsLineBreak(text[to]))) ++to;
      break;
    case Motion::Up:
    case Motion::Down:
    case Motion::PageUp:
    case Motion::PageDown: {
      const RowPos from = PosOf(caret_);
      const int x = XOf(Bytes(SpanOf(from)), caret_ - SpanOf(from).begin, glyphs_);
      const std::ptrdiff_t page = std::max(visibleRows_ - 1, 1);
      const std::ptrdiff_t steps = motion == Motion::Up       ? -1
                                   : motion == Motion::Down   ? 1
                                   : motion == Motion::PageUp ? -page
                                                              : page;
      if (motion == Motion::PageUp || motion == Motion::PageDown) ScrollRows(steps);
      to = OffsetOnRow(Walk(from, steps), x);
      break;
    }
    case Motion::RowStart:
      to = SpanOf(PosOf(caret_)).begin;
      break;
    case Motion::RowEnd:
      to = SpanOf(PosOf(caret_)).end;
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
  scrollToCaret_ = true;
}

void LogView::SetGeometry(int width, int visibleRows) {
  visibleRows_ = std::max(visibleRows, 1);
  width = std::max(width, 1);
  if (width == width_) return;
  width_ = width;
  rowsBefore_.assign(1, 0);
  ClampTop();
}

void LogView::SetGlyphs(const Glyphs& glyphs) {
  glyphs_ = glyphs;
  rowsBefore_.assign(1, 0);
  ClampTop();
}

std::size_t LogView::RowCount() {
  ExtendRowCounts(text_.LineCount() - 1);
  return rowsBefore_.back();
}

std::size_t LogView::RowOf(std::size_t offset) {
  const RowPos pos = PosOf(std::min(offset, text_.Size()));
  ExtendRowCounts(pos.line);
  return rowsBefore_[pos.line] + pos.row;
}

RowSpan LogView::Row(std::size_t row) {
  // Row counts are added until they reach the row asked for.
  while (rowsBefore_.back() <= row && rowsBefore_.size() <= text_.LineCount())
    ExtendRowCounts(rowsBefore_.size() - 1);
  const auto after = std::upper_bound(rowsBefore_.begin(), rowsBefore_.end(), row);
  if (after == rowsBefore_.end()) return SpanOf(Walk({text_.LineCount() - 1, 0}, 1 << 30));
  const std::size_t line = static_cast<std::size_t>(after - rowsBefore_.begin()) - 1;
  return SpanOf({line, row - rowsBefore_[line]});
}

std::size_t LogView::FirstVisibleRow() {
  Settle();
  ExtendRowCounts(top_.line);
  return rowsBefore_[top_.line] + top_.row;
}

void LogView::ScrollRows(std::ptrdiff_t rows) {
  Settle();
  top_ = Walk(top_, rows);
  const RowPos lastTop = LastTop();
  if (lastTop < top_) top_ = lastTop;
}

void LogView::Settle() {
  ClampTop();
  if (!scrollToCaret_) return;
  scrollToCaret_ = false;
  const RowPos caret = PosOf(caret_);
  if (caret < top_) {
    top_ = caret;
    return;
  }
  // Seen from the top within a view's height: already in view.
  RowPos pos = top_;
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
  const RowPos caret = PosOf(caret_);
  RowPos pos = top_;
  for (std::ptrdiff_t row = 0; row <= visibleRows_; ++row) {
    if (pos == caret) return row;
    if (caret < pos || !Next(pos)) break;
  }
  return -1;
}

LogView::Place LogView::PlaceOf(std::size_t offset) {
  offset = std::min(offset, text_.Size());
  const std::size_t first = FirstVisibleRow();
  const std::size_t row = RowOf(offset);
  return {static_cast<std::ptrdiff_t>(row) - static_cast<std::ptrdiff_t>(first), XInRow(offset)};
}

int LogView::XInRow(std::size_t offset) const {
  offset = std::min(offset, text_.Size());
  const RowSpan span = SpanOf(PosOf(offset));
  return XOf(Bytes(span), offset - span.begin, glyphs_);
}

std::size_t LogView::OffsetAt(std::ptrdiff_t rowFromTop, int x) {
  Settle();
  return OffsetOnRow(Walk(top_, rowFromTop), x);
}

std::vector<std::size_t> LogView::LineRows(std::size_t line) const {
  const std::size_t start = text_.LineStart(line);
  return WrapRows(std::string_view(text_.Text()).substr(start, text_.LineEnd(line) - start), width_,
                  glyphs_);
}

RowSpan LogView::SpanOf(RowPos pos) const {
  const std::vector<std::size_t> rows = LineRows(pos.line);
  const std::size_t start = text_.LineStart(pos.line);
  const std::size_t row = std::min(pos.row, rows.size() - 1);
  return {start + rows[row],
          row + 1 < rows.size() ? start + rows[row + 1] : text_.LineEnd(pos.line)};
}

LogView::RowPos LogView::PosOf(std::size_t offset) const {
  const std::size_t line = text_.LineOf(offset);
  const std::vector<std::size_t> rows = LineRows(line);
  const auto after = std::upper_bound(rows.begin(), rows.end(), offset - text_.LineStart(line));
  return {line, static_cast<std::size_t>(after - rows.begin()) - 1};
}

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
  for (; steps > 0 && Next(from); --steps) {
  }
  for (; steps < 0 && Previous(from); ++steps) {
  }
  return from;
}

LogView::RowPos LogView::LastTop() const {
  const std::size_t lastLine = text_.LineCount() - 1;
  return Walk({lastLine, LineRows(lastLine).size() - 1}, 1 - visibleRows_);
}

void LogView::ClampTop() {
  if (top_.line >= text_.LineCount()) top_ = {text_.LineCount() - 1, 0};
  top_.row = std::min(top_.row, LineRows(top_.line).size() - 1);
}

void LogView::ExtendRowCounts(std::size_t throughLine) {
  throughLine = std::min(throughLine, text_.LineCount() - 1);
  while (rowsBefore_.size() <= throughLine + 1) {
    const std::size_t line = rowsBefore_.size() - 1;
    rowsBefore_.push_back(rowsBefore_.back() + LineRows(line).size());
  }
}

void LogView::Edit(std::size_t start, std::size_t end, std::string_view insertion) {
  const std::size_t line = text_.LineOf(start);
  // A CR LF split or joined at `start` changes the line before it too.
  const std::size_t firstChanged = line > 0 ? line - 1 : 0;
  text_.Replace(start, end, insertion);
  if (rowsBefore_.size() > firstChanged + 1) rowsBefore_.resize(firstChanged + 1);
}

std::size_t LogView::StepLeft(std::size_t offset) const {
  if (offset == 0) return 0;
  const std::string& text = text_.Text();
  return offset >= 2 && text[offset - 2] == '\r' && text[offset - 1] == '\n' ? offset - 2
                                                                             : offset - 1;
}

std::size_t LogView::StepRight(std::size_t offset) const {
  const std::string& text = text_.Text();
  if (offset >= text.size()) return text.size();
  return offset + 1 < text.size() && text[offset] == '\r' && text[offset + 1] == '\n' ? offset + 2
                                                                                      : offset + 1;
}

std::size_t LogView::OffsetOnRow(RowPos pos, int x) const {
  const RowSpan span = SpanOf(pos);
  return span.begin + OffsetAtX(Bytes(span), x, glyphs_);
}

}  // namespace logpane
