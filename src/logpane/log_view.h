// The log as a text box shows and edits it, with no window behind it: the
// text, the caret and selection, one step of undo, word wrap at a width and
// the rows in view.
//
// Rows are the wrapped rows of the text, the lines that the edit messages
// count. Only what is asked for is wrapped: the lines around the view, whose
// row starts are kept until their text or the width changes. Questions by
// row number go to the row index (row_index.h), which counts rows per block
// of lines and wraps only lines wider than the view. An append measures its
// own line and nothing else, and its scroll to the caret waits until the view
// is next looked at (`Settle`), so its cost does not grow with the log.
//
// With a lead-byte table (SetLeadBytes) everything works in whole
// characters. Every edit is all or nothing: when memory runs out it throws
// std::bad_alloc and leaves text, rows, caret and undo as they were.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logpane/lead_bytes.h"
#include "logpane/log_text.h"
#include "logpane/row_index.h"
#include "logpane/row_wrap.h"
#include "logpane/wrap_cache.h"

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

// TakeChangedFrom's answer when nothing changed.
inline constexpr std::size_t kUnchanged = static_cast<std::size_t>(-1);

// What an edit did, for those who hear of edits: whether it changed the text
// (removed or inserted bytes), and whether a limit cut its insertion short.
struct EditOutcome {
  bool changed = false;
  bool cut = false;
  bool operator==(const EditOutcome&) const = default;
};

class LogView {
 public:
  // `linesPerBlock`: the row index's blocks (see row_index.h); small ones
  // for tests.
  explicit LogView(std::size_t linesPerBlock = RowIndex::kLinesPerBlock) : rows_(linesPerBlock) {}

  const LogText& Text() const { return text_; }
  std::string_view Bytes(RowSpan span) const;

  // Replaces the whole text: caret at the start, shown from the start, not
  // modified, nothing to undo.
  void SetText(std::string_view text);
  // Adds to the end whatever the selection and empties the undo. The caret
  // stands after the insertion, nothing is selected, and the caret is
  // scrolled into view; while the selection is held, anchor, caret and view
  // stay.
  void Append(std::string_view insertion);
  // Adds a line of the log by the program's append rule (log_append.h).
  void AppendLine(std::string_view text);
  // True while the user drags a selection with the mouse (see Append).
  void HoldSelection(bool held) { held_ = held; }
  // Replaces the selection (or inserts at the caret) as one step of undo;
  // the caret follows the insertion and is scrolled into view. A limit cuts
  // the insertion short, in whole characters. After this and every other edit
  // the caret and anchor stand on whole characters of the new text: where the
  // edit joined a lead byte to the byte after it, at that character's start.
  EditOutcome ReplaceSelection(std::string_view insertion);
  // A character typed by the user: CR inserts CR LF, backspace deletes. A
  // lead byte waits for its trail byte, and the two go in as one character.
  // A run of typed characters is one step of undo.
  EditOutcome Type(char c);
  // Delete: the selection, else the character (or CR LF) after the caret.
  EditOutcome DeleteForward();

  // One step of undo, as the edit control keeps it: undoing again redoes.
  // The undone text comes back selected.
  bool CanUndo() const { return undo_.has_value(); }
  bool Undo();
  void EmptyUndo() { undo_.reset(); }

  // The first offset whose rows an edit (or a new width, glyphs or lead
  // bytes) may have changed since the last call, or kUnchanged; the rows
  // before it kept their bytes and places. The window repaints from there.
  std::size_t TakeChangedFrom();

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
  // Offsets past the end stand for the end, and an offset inside a character
  // for its start. The view does not move.
  void Select(std::size_t anchor, std::size_t caret);
  void SelectAll();
  // The word at `offset` with the blanks after it (or the run of blanks
  // there), as a double click selects it.
  void SelectWordAt(std::size_t offset);
  // Dragging after a double click: the selection grows from the word that
  // SelectWordAt chose to whole words up to `offset`.
  void ExtendByWords(std::size_t offset);
  // Moves the caret as the keys do; `extend` keeps the anchor (Shift). End
  // on a wrapped row leaves the caret at the end of that row, drawn there.
  void Move(Motion motion, bool extend);

  // The width that rows wrap at and how many whole rows the view shows.
  void SetGeometry(int width, int visibleRows);
  // What a page moves: the rows shown less the one that stays in view, at
  // least one.
  std::ptrdiff_t PageRows() const { return std::max(visibleRows_ - 1, 1); }
  // The lead bytes stay those of SetLeadBytes.
  void SetGlyphs(const Glyphs& glyphs);
  const Glyphs& CurrentGlyphs() const { return glyphs_; }
  // Which bytes begin a double-byte character; default: none.
  void SetLeadBytes(const LeadBytes& lead);
  // Where rows break and where the word keys stop (WordLeft, WordRight, in
  // the lines' own bytes); none: at blanks.
  void SetWordBreak(WordBreakProcedure procedure);

  std::size_t RowCount();
  // The row that holds `offset` (past the end: the last row).
  std::size_t RowOf(std::size_t offset);
  // Row number `row`; past the last, the last.
  RowSpan Row(std::size_t row);
  // The length of the row that holds `offset`; 0 past the end.
  std::size_t RowLengthAt(std::size_t offset) const;
  std::size_t FirstVisibleRow();
  // A row as a line and the row's number within that line.
  struct RowPos {
    std::size_t line = 0;
    std::size_t row = 0;
    bool operator==(const RowPos&) const = default;
    auto operator<=>(const RowPos&) const = default;
  };
  // The row at the top of the view, to tell whether the view moved: unlike
  // FirstVisibleRow it counts no rows above it.
  RowPos TopRow();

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
  // and x from the rows' left edge. For the caret, on the side of a row
  // break where it stands.
  struct Place {
    std::ptrdiff_t row = 0;
    int x = 0;
  };
  Place PlaceOf(std::size_t offset);
  // The x of `offset` from its row's left edge (for the caret, its row's).
  int XInRow(std::size_t offset) const;
  // The character boundary nearest to `x` on the row `rowFromTop` rows below
  // the top of the view (clamped to the text's rows).
  std::size_t OffsetAt(std::ptrdiff_t rowFromTop, int x);

  // The steps of the arrow keys from `offset`, a character boundary: one
  // whole character (CR LF is one), stopping at either end.
  std::size_t StepLeft(std::size_t offset) const;
  std::size_t StepRight(std::size_t offset) const;
  // Ctrl+Right's step, to the start of the next word as the word-break
  // procedure (or, without one, the blanks) finds words.
  std::size_t WordStepRight(std::size_t offset) const;

 private:
  enum class EditKind { Other, Typing, Backspace, Delete };
  // What undo puts back: `removed` where `inserted` bytes from `at` stand.
  struct UndoStep {
    std::size_t at = 0;
    std::string removed;
    std::size_t inserted = 0;
    EditKind kind = EditKind::Other;
  };

  std::string_view LineBytes(std::size_t line) const;
  const std::vector<std::size_t>& LineRows(std::size_t line) const;
  std::size_t LineRowCount(std::size_t line) const;
  RowSpan SpanOf(RowPos pos) const;
  RowPos PosOf(std::size_t offset) const;
  // The caret's row: the row before the break when End left it there.
  RowPos CaretPos() const;
  RowPos PlaceRow(std::size_t offset) const;
  bool Next(RowPos& pos) const;
  bool Previous(RowPos& pos) const;
  // `steps` rows down (negative: up), stopping at either end.
  RowPos Walk(RowPos from, std::ptrdiff_t steps) const;
  RowPos LastTop() const;
  void ClampTop();
  // The lines as the row index measures them.
  RowLayout Layout() const;
  // The row's number, counted from the text's first row.
  std::size_t RowNumber(RowPos pos) const;
  RowSpan WordAt(std::size_t offset) const;
  // Replaces bytes and brings the line index, rows and counts up to date.
  void Edit(std::size_t start, std::size_t end, std::string_view insertion);
  // The user's edit of `kind`, kept as (or merged into) the step of undo.
  EditOutcome UserEdit(std::size_t start, std::size_t end, std::string_view insertion,
                       EditKind kind);
  // Does the edit and keeps it as (or merges it into) the step of undo.
  void KeepForUndo(std::size_t start, std::size_t end, std::string_view insertion, EditKind kind);
  EditOutcome Backspace();
  // The caret moved away: the next edit is a step of its own.
  void EndRun() noexcept {
    if (undo_) undo_->kind = EditKind::Other;
  }
  // The width, glyphs or lead bytes changed: every row may have.
  void Relayout() noexcept;
  std::size_t CharStartAt(std::size_t offset) const;
  // Ctrl+Left's step.
  std::size_t WordStepLeft(std::size_t offset) const;
  std::size_t OffsetOnRow(RowPos pos, int x) const;

  LogText text_;
  Glyphs glyphs_;
  int width_ = 1;
  int visibleRows_ = 1;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  // End left the caret at the end of a row whose line goes on in the next.
  bool caretAtRowEnd_ = false;
  bool held_ = false;
  // A typed lead byte waiting for its trail byte.
  std::optional<char> pendingLead_;
  std::optional<UndoStep> undo_;
  // The word a double click selected, for ExtendByWords.
  RowSpan word_;
  bool modified_ = false;
  std::size_t limit_ = 0;
  RowPos top_;
  bool scrollToCaret_ = false;
  std::size_t changedFrom_ = kUnchanged;
  mutable WrapCache wraps_;
  mutable RowIndex rows_;
};

}  // namespace logpane
