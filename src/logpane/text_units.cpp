#include "logpane/text_units.h"

#include <algorithm>
#include <functional>

namespace logpane {
namespace {

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::size_t TextUnits::Clamp(std::size_t offset) const {
  offset = std::min(offset, Size());
  if (offset == 0) return 0;
  // Inside a character (or between CR and LF): the step back lands on its
  // start, and the step on from there passes `offset` by.
  const std::size_t before = view_.StepLeft(offset);
  return view_.StepRight(before) == offset ? offset : before;
}

TextRange TextUnits::Clamp(TextRange range) const {
  const std::size_t start = Clamp(range.start);
  return {start, std::max(start, Clamp(range.end))};
}

std::size_t TextUnits::PageStartRow(std::size_t row) const {
  const auto page = static_cast<std::size_t>(view_.PageRows());
  return row - row % page;
}

std::size_t TextUnits::UnitStart(TextUnit unit, std::size_t offset) {
  switch (unit) {
    case TextUnit::Character:
      return offset;
    case TextUnit::Word: {
      // The stops of the word key to the right, from the start of the line:
      // the same words whichever way they are walked, whatever a word-break
      // procedure answers to the left.
      std::size_t start = view_.Text().LineStart(view_.Text().LineOf(offset));
      for (std::size_t next = view_.WordStepRight(start); next > start && next <= offset;
           next = view_.WordStepRight(start))
        start = next;
      return start;
    }
    case TextUnit::Line:
      return view_.Row(view_.RowOf(offset)).begin;
    case TextUnit::Paragraph:
      return view_.Text().LineStart(view_.Text().LineOf(offset));
    case TextUnit::Page:
      return view_.Row(PageStartRow(view_.RowOf(offset))).begin;
    case TextUnit::Format:
    case TextUnit::Document:
      break;
  }
  return 0;
}

std::size_t TextUnits::NextBoundary(TextUnit unit, std::size_t offset) {
  std::size_t next = Size();
  switch (unit) {
    case TextUnit::Character:
      return view_.StepRight(offset);
    case TextUnit::Word:
      next = view_.WordStepRight(UnitStart(TextUnit::Word, offset));
      break;
    case TextUnit::Line:
      // Past the last row, Row answers the last row, which starts before.
      next = view_.Row(view_.RowOf(offset) + 1).begin;
      break;
    case TextUnit::Paragraph: {
      const std::size_t line = view_.Text().LineOf(offset) + 1;
      if (line < view_.Text().LineCount()) next = view_.Text().LineStart(line);
      break;
    }
    case TextUnit::Page:
      next = view_.Row(PageStartRow(view_.RowOf(offset)) + view_.PageRows()).begin;
      break;
    case TextUnit::Format:
    case TextUnit::Document:
      break;
  }
  return next > offset ? next : Size();
}

std::size_t TextUnits::PreviousBoundary(TextUnit unit, std::size_t offset) {
  if (unit == TextUnit::Character) return view_.StepLeft(offset);
  if (offset == 0) return 0;
  const std::size_t start = UnitStart(unit, offset);
  return start < offset ? start : UnitStart(unit, view_.StepLeft(offset));
}

bool TextUnits::UnitBeginsAtEnd(TextUnit unit) {
  const bool byRows =
      unit == TextUnit::Line || unit == TextUnit::Paragraph || unit == TextUnit::Page;
  return byRows && UnitStart(unit, Size()) == Size();
}

TextRange TextUnits::Expand(TextUnit unit, TextRange range) {
  const std::size_t start = UnitStart(unit, range.start);
  const bool wholeUnits = start == range.start && range.end > range.start &&
                          (range.end == Size() || UnitStart(unit, range.end) == range.end);
  if (wholeUnits) return range;
  return {start, NextBoundary(unit, start)};
}

int TextUnits::MoveOffset(TextUnit unit, std::size_t& offset, int count) {
  int moved = 0;
  for (; moved < count && offset < Size(); ++moved) offset = NextBoundary(unit, offset);
  for (; moved > count && offset > 0; --moved) offset = PreviousBoundary(unit, offset);
  return moved;
}

int TextUnits::Move(TextUnit unit, TextRange& range, int count) {
  if (range.start == range.end) {
    const int moved = MoveOffset(unit, range.start, count);
    range.end = range.start;
    return moved;
  }
  std::size_t start = UnitStart(unit, range.start);
  int moved = 0;
  if (count > 0) {
    // A range moves on to the start of a unit: the end of the text is one
    // only where a unit begins there.
    for (; moved < count && start < Size(); ++moved) {
      const std::size_t next = NextBoundary(unit, start);
      if (next == Size() && !UnitBeginsAtEnd(unit)) break;
      start = next;
    }
  } else {
    moved = MoveOffset(unit, start, count);
  }
  if (moved != 0) range = {start, NextBoundary(unit, start)};
  return moved;
}

std::optional<TextRange> TextUnits::Find(TextRange range, std::string_view needle, bool backward,
                                         bool ignoreCase) const {
  if (needle.empty()) return std::nullopt;
  const std::string_view text =
      std::string_view(view_.Text().Text()).substr(range.start, range.end - range.start);
  // Boyer-Moore-Horspool, so that a search of a long log skips most of its
  // bytes; backward, over the reversed text for the reversed needle.
  const auto search = [&](auto first, auto last, auto needleFirst, auto needleLast) {
    if (!ignoreCase)
      return std::search(first, last, std::boyer_moore_horspool_searcher(needleFirst, needleLast));
    const auto hash = [](char c) { return std::hash<char>()(FoldAscii(c)); };
    const auto equal = [](char a, char b) { return FoldAscii(a) == FoldAscii(b); };
    return std::search(first, last,
                       std::boyer_moore_horspool_searcher(needleFirst, needleLast, hash, equal));
  };
  // A match that does not stand on whole characters (a trail byte that looks
  // like the needle's first byte): search on from the byte after it.
  std::size_t from = 0, to = text.size();
  while (to - from >= needle.size()) {
    std::size_t at = 0;
    if (backward) {
      const auto found =
          search(text.rbegin() + static_cast<std::ptrdiff_t>(text.size() - to),
                 text.rend() - static_cast<std::ptrdiff_t>(from), needle.rbegin(), needle.rend());
      if (found == text.rend() - static_cast<std::ptrdiff_t>(from)) return std::nullopt;
      at = static_cast<std::size_t>(text.rend() - found) - needle.size();
    } else {
      const auto found =
          search(text.begin() + static_cast<std::ptrdiff_t>(from),
                 text.begin() + static_cast<std::ptrdiff_t>(to), needle.begin(), needle.end());
      if (found == text.begin() + static_cast<std::ptrdiff_t>(to)) return std::nullopt;
      at = static_cast<std::size_t>(found - text.begin());
    }
    const TextRange match{range.start + at, range.start + at + needle.size()};
    if (Clamp(match.start) == match.start && Clamp(match.end) == match.end) return match;
    if (backward)
      to = at + needle.size() - 1;
    else
      from = at + 1;
  }
  return std::nullopt;
}

}  // namespace logpane
