// LogView's edits: appends, the user's typing and deleting, and undo.
#include <algorithm>
#include <utility>

#include "logpane/log_append.h"
#include "logpane/log_view.h"

namespace logpane {

void LogView::SetText(std::string_view text) {
  Edit(0, text_.Size(), text);
  anchor_ = caret_ = 0;
  caretAtRowEnd_ = false;
  pendingLead_.reset();
  undo_.reset();
  top_ = {};
  scrollToCaret_ = false;
  modified_ = false;
}

void LogView::Append(std::string_view insertion) {
  Edit(text_.Size(), text_.Size(), insertion);
  undo_.reset();
  modified_ = true;
  if (held_) {
    // A lead byte that stood alone at the end may have gained its trail byte.
    anchor_ = CharStartAt(anchor_);
    caret_ = CharStartAt(caret_);
    return;
  }
  anchor_ = caret_ = text_.Size();
  caretAtRowEnd_ = false;
  scrollToCaret_ = true;
}

void LogView::AppendLine(std::string_view text) {
  Append(LogInsertion(text_.EndsAtLineStart(), text));
}

EditOutcome LogView::ReplaceSelection(std::string_view insertion) {
  pendingLead_.reset();
  return UserEdit(SelectionStart(), SelectionEnd(), insertion, EditKind::Other);
}

EditOutcome LogView::Type(char c) {
  if (pendingLead_) {
    const char pair[] = {*pendingLead_, c};
    if (IsTrailByte(c)) {
      const EditOutcome outcome =
          UserEdit(SelectionStart(), SelectionEnd(), std::string_view(pair, 2), EditKind::Typing);
      pendingLead_.reset();
      return outcome;
    }
    // Anything else that follows a lead byte drops it, as a lone lead byte
    // is no character the user meant.
    pendingLead_.reset();
  }
  if (IsLeadByte(glyphs_.leadBytes, c)) {
    pendingLead_ = c;
    return {};
  }
  if (c == '\b') return Backspace();
  return UserEdit(SelectionStart(), SelectionEnd(), c == '\r' ? "\r\n" : std::string_view(&c, 1),
                  EditKind::Typing);
}

EditOutcome LogView::Backspace() {
  const std::size_t start = anchor_ == caret_ ? StepLeft(caret_) : SelectionStart();
  return UserEdit(start, SelectionEnd(), {}, EditKind::Backspace);
}

EditOutcome LogView::DeleteForward() {
  pendingLead_.reset();
  const std::size_t end = anchor_ == caret_ ? StepRight(caret_) : SelectionEnd();
  return UserEdit(SelectionStart(), end, {}, EditKind::Delete);
}

bool LogView::Undo() {
  pendingLead_.reset();
  if (!undo_) return false;
  const std::string& text = text_.Text();
  UndoStep redo{undo_->at, text.substr(undo_->at, undo_->inserted), undo_->removed.size(),
                EditKind::Other};
  Edit(undo_->at, undo_->at + undo_->inserted, undo_->removed);
  // The bytes put back may join the lead byte before them, or the byte after
  // them, into one character.
  anchor_ = CharStartAt(redo.at);
  caret_ = CharStartAt(redo.at + redo.inserted);
  undo_ = std::move(redo);
  caretAtRowEnd_ = false;
  scrollToCaret_ = true;
  modified_ = true;
  return true;
}

std::size_t LogView::TakeChangedFrom() { return std::exchange(changedFrom_, kUnchanged); }

void LogView::Edit(std::size_t start, std::size_t end, std::string_view insertion) {
  const std::size_t line = text_.LineOf(start);
  const std::size_t lineStart = text_.LineStart(line);
  // The first line that starts after the CR LF pairs the edit may touch.
  const std::size_t firstKept = text_.LineOf(end + 1) + 1;
  const std::size_t linesBefore = text_.LineCount();
  // A lead byte just before the edit may gain or lose its trail byte.
  std::size_t changedAt = start - lineStart;
  if (changedAt > 0 && IsLeadByte(glyphs_.leadBytes, text_.Text()[start - 1])) --changedAt;
  // The lines the edit adds: a line for each LF it inserts, and at most two
  // line breaks that its ends may make with the bytes beside them.
  rows_.Reserve(static_cast<std::size_t>(std::count(insertion.begin(), insertion.end(), '\n')) + 2);
  const RowLayout layout = Layout();
  text_.Replace(start, end, insertion);
  // Nothing from here on can fail. The lines before `line` are as they were,
  // and so are those from `firstKept` on, moved by `moved`.
  const std::size_t moved = text_.LineCount() - linesBefore;
  const std::size_t rowFrom = wraps_.Edit(line, changedAt, firstKept, moved);
  changedFrom_ = std::min(changedFrom_, lineStart + rowFrom);
  rows_.Edited(line, firstKept, firstKept + moved, layout);
}

EditOutcome LogView::UserEdit(std::size_t start, std::size_t end, std::string_view insertion,
                              EditKind kind) {
  EditOutcome outcome;
  if (limit_ != 0) {
    // Whole characters only, CR LF among them.
    const std::size_t kept = text_.Size() - (end - start);
    const std::size_t room = limit_ > kept ? limit_ - kept : 0;
    std::size_t fits = 0;
    while (fits < insertion.size()) {
      const std::size_t length = insertion.compare(fits, 2, "\r\n") == 0
                                     ? 2
                                     : CharLength(insertion, fits, glyphs_.leadBytes);
      if (length > room - fits) break;
      fits += length;
    }
    outcome.cut = fits < insertion.size();
    insertion = insertion.substr(0, fits);
  }
  outcome.changed = start != end || !insertion.empty();
  if (outcome.changed) {
    KeepForUndo(start, end, insertion, kind);
    modified_ = true;
  }
  // A lead byte before the edit may have gained the byte after it as its
  // trail byte: the caret goes to the start of the character that holds it,
  // and a caret put back like that has moved, as after any move.
  const std::size_t after = start + insertion.size();
  anchor_ = caret_ = CharStartAt(after);
  if (caret_ != after) EndRun();
  caretAtRowEnd_ = false;
  scrollToCaret_ = true;
  return outcome;
}

void LogView::KeepForUndo(std::size_t start, std::size_t end, std::string_view insertion,
                          EditKind kind) {
  // A run of typing (and backspacing in it) and a run of deletes are one step
  // each, as long as each edit joins the last one where it ended.
  const bool typed =
      undo_ && (undo_->kind == EditKind::Typing || undo_->kind == EditKind::Backspace);
  const std::size_t stepEnd = undo_ ? undo_->at + undo_->inserted : 0;
  bool continues = false;
  if (kind == EditKind::Typing) continues = typed && start == end && start == stepEnd;
  if (kind == EditKind::Backspace) continues = typed && end == stepEnd;
  if (kind == EditKind::Delete)
    continues =
        undo_ && undo_->kind == EditKind::Delete && start == undo_->at && undo_->inserted == 0;
  const std::string& text = text_.Text();
  if (!continues) {
    UndoStep step{start, text.substr(start, end - start), insertion.size(), kind};
    Edit(start, end, insertion);
    undo_ = std::move(step);
    return;
  }
  // Everything that may fail comes before the edit, and the edit itself is
  // all or nothing: the bytes that a backspace before the step's start, or a
  // delete at it, adds to what undo puts back go into room made for them now.
  UndoStep& step = *undo_;
  const bool backspace = kind == EditKind::Backspace;
  const std::size_t gainedEnd = backspace ? std::max(start, std::min(end, step.at)) : end;
  const std::string gained = text.substr(start, gainedEnd - start);
  step.removed.reserve(step.removed.size() + gained.size());
  Edit(start, end, insertion);
  if (kind == EditKind::Typing) {
    step.inserted += insertion.size();
  } else if (backspace) {
    step.inserted -= end - std::max(start, step.at);
    step.removed.insert(0, gained);
    step.at = std::min(start, step.at);
  } else {
    step.removed += gained;
  }
  step.kind = kind;
}

}  // namespace logpane
