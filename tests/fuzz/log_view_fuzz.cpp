// The log pane's core against a plain model: each step of the input is done
// to a LogView and to a string with a caret, whose rows are wrapped afresh
// from the whole text every time; after every step each question the window
// asks must answer alike. What the view keeps between steps (row starts, row
// counts, the line index, the step of undo) may never show.
//
// Input: steps of one byte (the operation) and the operation's fields.
// Offsets are a byte (0xFF: the largest offset, 0xFE: one less) or a byte
// and a 16-bit number modulo the text's length plus two.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../unit/comma_words.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "logpane/lead_bytes.h"
#include "logpane/log_append.h"
#include "logpane/log_view.h"

namespace {

using fuzz::Require;
using logpane::Glyphs;
using logpane::LeadBytes;
using logpane::LogView;
using logpane::Motion;

constexpr std::size_t kMaxText = 1 << 14;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

struct ModelRow {
  std::size_t begin, end, line;
  bool lineGoesOn;  // the next row is of the same line
};

enum class Run { None, Typing, Deleting };

// The text box as the user sees it, kept as plainly as it can be.
struct Model {
  std::string text;
  std::size_t anchor = 0, caret = 0;
  bool caretAtRowEnd = false, held = false;
  std::optional<char> pendingLead;
  std::optional<std::string> undoText;  // the text before the step of undo
  Run run = Run::None;
  std::size_t limit = 0;
  int width = 1, visibleRows = 1;
  Glyphs glyphs;

  std::size_t LineStartOf(std::size_t at) const {
    const std::size_t found = at < 2 ? std::string::npos : text.rfind("\r\n", at - 2);
    return found == std::string::npos ? 0 : found + 2;
  }
  // Whole characters by a scan from the line's start.
  std::size_t CharStart(std::size_t at) const {
    std::size_t start = LineStartOf(at);
    while (true) {
      const std::size_t length = logpane::CharLength(text, start, glyphs.leadBytes);
      if (start + length > at) return start;
      start += length;
    }
  }
  std::vector<ModelRow> Rows() const {
    std::vector<ModelRow> rows;
    std::size_t start = 0;
    for (std::size_t line = 0;; ++line) {
      const std::size_t found = text.find("\r\n", start);
      const std::size_t end = found == std::string::npos ? text.size() : found;
      const std::vector<std::size_t> starts =
          logpane::WrapRows(std::string_view(text).substr(start, end - start), width, glyphs);
      for (std::size_t i = 0; i < starts.size(); ++i)
        rows.push_back({start + starts[i], i + 1 < starts.size() ? start + starts[i + 1] : end,
                        line, i + 1 < starts.size()});
      if (found == std::string::npos) return rows;
      start = found + 2;
    }
  }
  // The last row that starts at or before `offset`: between CR and LF is
  // still the line's last row.
  static std::size_t RowIndexOf(const std::vector<ModelRow>& rows, std::size_t offset) {
    const auto after =
        std::upper_bound(rows.begin(), rows.end(), offset,
                         [](std::size_t at, const ModelRow& row) { return at < row.begin; });
    return static_cast<std::size_t>(after - rows.begin()) - 1;
  }
  std::size_t CaretRow(const std::vector<ModelRow>& rows) const {
    std::size_t row = RowIndexOf(rows, caret);
    if (caretAtRowEnd && row > 0 && rows[row].begin == caret && rows[row - 1].lineGoesOn) --row;
    return row;
  }
  std::size_t StepLeft(std::size_t at) const {
    if (at == 0) return 0;
    if (at >= 2 && text.compare(at - 2, 2, "\r\n") == 0) return at - 2;
    return CharStart(at - 1);
  }
  std::size_t StepRight(std::size_t at) const {
    if (at >= text.size()) return text.size();
    if (text.compare(at, 2, "\r\n") == 0) return at + 2;
    return at + logpane::CharLength(text, at, glyphs.leadBytes);
  }
  std::size_t SelStart() const { return std::min(anchor, caret); }
  std::size_t SelEnd() const { return std::max(anchor, caret); }

  void Select(std::size_t a, std::size_t c) {
    anchor = CharStart(std::min(a, text.size()));
    caret = CharStart(std::min(c, text.size()));
    caretAtRowEnd = false;
    pendingLead.reset();
    run = Run::None;
  }
  logpane::EditOutcome Edit(std::size_t start, std::size_t end, std::string insertion, Run kind) {
    logpane::EditOutcome outcome;
    if (limit != 0) {
      const std::size_t room =
          std::max(limit, text.size() - (end - start)) - (text.size() - (end - start));
      std::size_t fits = 0;
      while (fits < insertion.size()) {
        const std::size_t length = insertion.compare(fits, 2, "\r\n") == 0
                                       ? 2
                                       : logpane::CharLength(insertion, fits, glyphs.leadBytes);
        if (fits + length > room) break;
        fits += length;
      }
      outcome.cut = fits < insertion.size();
      insertion.resize(fits);
    }
    outcome.changed = start != end || !insertion.empty();
    if (outcome.changed) {
      if (kind == Run::None || kind != run || !undoText) undoText = text;
      run = kind;
      text.replace(start, end - start, insertion);
    }
    // Whole characters: an edit that joined a lead byte to the byte after it
    // puts the caret back to the character's start, which ends the run.
    anchor = caret = CharStart(start + insertion.size());
    if (caret != start + insertion.size()) run = Run::None;
    caretAtRowEnd = false;
    return outcome;
  }
  void Append(const std::string& insertion) {
    text += insertion;
    undoText.reset();
    if (held) {
      anchor = CharStart(anchor);
      caret = CharStart(caret);
    } else {
      anchor = caret = text.size();
      caretAtRowEnd = false;
    }
  }
  void Relayout() { caretAtRowEnd = false; }

  // The line that holds `at`: its start and the end of its text.
  std::pair<std::size_t, std::size_t> LineAround(std::size_t at) const {
    const std::size_t start = LineStartOf(at);
    const std::size_t found = text.find("\r\n", start);
    return {start, found == std::string::npos ? text.size() : found};
  }
  // The word keys with a word-break procedure: its answers within the line,
  // a character where it does not move, over the line break at a line's ends.
  std::size_t WordStepLeft(std::size_t at) const {
    const auto [start, end] = LineAround(at);
    if (at == start) return start >= 2 ? start - 2 : 0;
    const std::size_t found = glyphs.wordBreak(std::string_view(text).substr(start, end - start),
                                               at - start, logpane::WordBreakQuestion::Left);
    const std::size_t to = found < at - start ? CharStart(start + found) : at;
    return to < at ? to : StepLeft(at);
  }
  std::size_t WordStepRight(std::size_t at) const {
    const auto [start, end] = LineAround(at);
    if (at >= end) return end < text.size() ? end + 2 : end;
    const std::size_t found = glyphs.wordBreak(std::string_view(text).substr(start, end - start),
                                               at - start, logpane::WordBreakQuestion::Right);
    const std::size_t to = found <= end - start ? CharStart(start + found) : at;
    return to > at ? to : StepRight(at);
  }

  std::pair<std::size_t, std::size_t> WordAt(std::size_t offset) const {
    offset = std::min(offset, text.size());
    const std::size_t lineStart = LineStartOf(offset);
    const std::size_t found = text.find("\r\n", lineStart);
    const std::size_t lineEnd = found == std::string::npos ? text.size() : found;
    offset = std::min(offset, lineEnd);
    if (offset > lineStart && !IsBlank(text[offset - 1]) &&
        (offset == lineEnd || IsBlank(text[offset])))
      --offset;
    if (offset == lineEnd) return {offset, offset};
    const bool blank = IsBlank(text[offset]);
    std::size_t start = offset, end = offset + 1;
    while (start > lineStart && IsBlank(text[start - 1]) == blank && !IsLineBreak(text[start - 1]))
      --start;
    while (end < lineEnd && IsBlank(text[end]) == blank && !IsLineBreak(text[end])) ++end;
    if (!blank)
      while (end < lineEnd && IsBlank(text[end])) ++end;
    return {start, end};
  }

  void Move(Motion motion, bool extend, const std::vector<ModelRow>& rows) {
    const bool collapse = !extend && anchor != caret;
    const std::size_t from = CaretRow(rows);
    std::size_t to = caret;
    bool atRowEnd = false;
    const auto xOf = [&](std::size_t row, std::size_t at) {
      return logpane::XOf(
          std::string_view(text).substr(rows[row].begin, rows[row].end - rows[row].begin),
          at - rows[row].begin, glyphs);
    };
    const auto rowAt = [&](std::size_t row, int x) {
      return rows[row].begin +
             logpane::OffsetAtX(
                 std::string_view(text).substr(rows[row].begin, rows[row].end - rows[row].begin), x,
                 glyphs);
    };
    const std::size_t page = static_cast<std::size_t>(std::max(visibleRows - 1, 1));
    // Words are runs of bytes between blanks and line breaks.
    const auto separates = [](char c) { return IsBlank(c) || IsLineBreak(c); };
    switch (motion) {
      case Motion::Left:
        to = collapse ? SelStart() : StepLeft(caret);
        break;
      case Motion::Right:
        to = collapse ? SelEnd() : StepRight(caret);
        break;
      case Motion::WordLeft: {
        if (glyphs.wordBreak) {
          to = WordStepLeft(caret);
          break;
        }
        const auto before = text.rend() - static_cast<std::ptrdiff_t>(caret);
        const auto wordEnd = std::find_if_not(before, text.rend(), separates);
        to = static_cast<std::size_t>(text.rend() - std::find_if(wordEnd, text.rend(), separates));
        break;
      }
      case Motion::WordRight: {
        if (glyphs.wordBreak) {
          to = WordStepRight(caret);
          break;
        }
        const auto wordEnd =
            std::find_if(text.begin() + static_cast<std::ptrdiff_t>(caret), text.end(), separates);
        to = static_cast<std::size_t>(std::find_if_not(wordEnd, text.end(), separates) -
                                      text.begin());
        break;
      }
      case Motion::Up:
        to = rowAt(from > 0 ? from - 1 : 0, xOf(from, caret));
        break;
      case Motion::Down:
        to = rowAt(std::min(from + 1, rows.size() - 1), xOf(from, caret));
        break;
      case Motion::PageUp:
        to = rowAt(from > page ? from - page : 0, xOf(from, caret));
        break;
      case Motion::PageDown:
        to = rowAt(std::min(from + page, rows.size() - 1), xOf(from, caret));
        break;
      case Motion::RowStart:
        to = rows[from].begin;
        break;
      case Motion::RowEnd:
        to = rows[from].end;
        atRowEnd = rows[from].lineGoesOn;
        break;
      default:  // the ends of the text
        to = motion == Motion::TextStart ? 0 : text.size();
        break;
    }
    anchor = extend ? anchor : to;
    caret = to;
    caretAtRowEnd = atRowEnd;
    pendingLead.reset();
    run = Run::None;
  }
};

std::size_t Offset(fuzz::FuzzInput& input, std::size_t size) {
  const std::uint8_t kind = input.Byte();
  if (kind == 0xFF) return std::numeric_limits<std::size_t>::max();
  if (kind == 0xFE) return std::numeric_limits<std::size_t>::max() - 1;
  return input.Number<std::uint16_t>() % (size + 2);
}

Glyphs GlyphsFrom(std::uint8_t scheme) {
  Glyphs glyphs;
  for (int c = 0; c < 256; ++c) {
    switch (scheme % 4) {
      case 0:
        glyphs.widths[c] = 5;
        break;
      case 1:
        glyphs.widths[c] = c % 7;
        break;  // zero widths among them
      case 2:
        glyphs.widths[c] = c % 2 == 0 ? std::numeric_limits<int>::max() : -3;
        break;
      default:
        glyphs.widths[c] = 1 + c % 13;
        break;
    }
    glyphs.doubleByteWidths[c] = scheme % 3 == 0 ? 10 : 1 + c % 17;
  }
  const int stops[] = {32, 0, -8, 1, std::numeric_limits<int>::max(), 20, 7, 1 << 20};
  glyphs.tabStop = stops[(scheme / 4) % 8];
  return glyphs;
}

// A word-break procedure for the runs: a word begins after each comma; at
// every seventh position it answers past the text, which is not believed.
std::size_t UnsureCommaWords(std::string_view text, std::size_t at,
                             logpane::WordBreakQuestion question) {
  if (question != logpane::WordBreakQuestion::IsDelimiter && at % 7 == 6)
    return std::numeric_limits<std::size_t>::max() / 2;
  return CommaWords(text, at, question);
}

// Typed characters: printable ones, the keys that edit, lead and trail bytes.
char TypedChar(std::uint8_t byte) {
  switch (byte % 8) {
    case 0:
      return '\b';
    case 1:
      return '\r';
    case 2:
      return static_cast<char>(0x81 + byte % 0x1F);  // a lead byte of 932
    case 3:
      return '\\';  // 0x5C: also a trail byte
    default:
      return static_cast<char>(byte < 0x20 ? byte + 0x20 : byte);
  }
}

void Compare(LogView& view, Model& model) {
  const std::vector<ModelRow> rows = model.Rows();
  const std::string& text = view.Text().Text();
  Require(text == model.text, "the text");
  Require(view.Anchor() == model.anchor && view.Caret() == model.caret, "anchor and caret");
  Require(
      model.CharStart(model.anchor) == model.anchor && model.CharStart(model.caret) == model.caret,
      "anchor and caret on whole characters");
  Require(view.CanUndo() == model.undoText.has_value(), "whether there is a step to undo");
  // A row asked for by number before the rows are counted counts only the
  // blocks up to it.
  Require(view.Row(rows.size() / 2).begin == rows[rows.size() / 2].begin, "a row in the middle");
  Require(view.RowCount() == rows.size(), "the row count");
  // The line index, against a scan.
  std::size_t lines = 1;
  for (std::size_t at = 0; at + 1 < text.size(); ++at) {
    if (text[at] == '\r' && text[at + 1] == '\n') {
      Require(view.Text().LineStart(lines) == at + 2, "a line start");
      ++lines;
    }
  }
  Require(view.Text().LineCount() == lines, "the line count");
  Require(view.Text().EndsAtLineStart() == (text.empty() || text.ends_with("\r\n")),
          "whether the text ends at a line start");
  // Rows asked for by number, from the end first so that counts are made in
  // an order of their own, and rows of offsets.
  const std::size_t stride = 1 + rows.size() / 256;
  for (std::size_t row = rows.size(); row-- > 0; row -= std::min(row, stride - 1)) {
    const logpane::RowSpan span = view.Row(row);
    Require(span.begin == rows[row].begin && span.end == rows[row].end, "a row's bytes");
  }
  Require(view.Row(rows.size() + 5).begin == rows.back().begin, "a row past the last");
  for (std::size_t at = 0; at <= text.size(); at += 1 + text.size() / 64) {
    const std::size_t row = Model::RowIndexOf(rows, at);
    Require(view.RowOf(at) == row, "the row of an offset");
    Require(view.RowLengthAt(at) == rows[row].end - rows[row].begin, "the length of its row");
  }
  Require(view.RowLengthAt(text.size() + 1) == 0, "no row past the end");
  // The view: its top in range, its rows those of the model from there.
  const std::size_t first = view.FirstVisibleRow();
  Require(first < rows.size(), "the top row is a row of the text");
  const std::vector<logpane::RowSpan> visible = view.VisibleRows();
  Require(visible.size() == std::min<std::size_t>(rows.size() - first, model.visibleRows + 1),
          "the rows in view");
  for (std::size_t i = 0; i < visible.size(); ++i)
    Require(visible[i].begin == rows[first + i].begin && visible[i].end == rows[first + i].end,
            "a row in view");
  const std::size_t caretRow = model.CaretRow(rows);
  const std::ptrdiff_t inView = view.CaretRowInView();
  const bool shown = caretRow >= first && caretRow <= first + model.visibleRows;
  Require(inView == (shown ? static_cast<std::ptrdiff_t>(caretRow - first) : -1),
          "the caret's row in view");
  const logpane::LogView::Place place = view.PlaceOf(view.Caret());
  Require(place.row == static_cast<std::ptrdiff_t>(caretRow) - static_cast<std::ptrdiff_t>(first),
          "the caret's place");
  const ModelRow& row = rows[caretRow];
  Require(place.x == logpane::XOf(std::string_view(text).substr(row.begin, row.end - row.begin),
                                  model.caret - row.begin, model.glyphs),
          "the caret's x");
  Require(view.XInRow(view.Caret()) == place.x, "the caret's x in its row");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  // Blocks of three lines, so that edits and questions cross blocks of the
  // row index all the time.
  LogView view(3);
  Model model;
  // The rows on screen before each step: the window paints again only from
  // the row that holds the offset the view says the step changed.
  std::vector<ModelRow> shown = model.Rows();
  while (!input.Empty() && model.text.size() < kMaxText) {
    const std::uint8_t op = input.Byte();
    bool appended = false;
    switch (op % 18) {
      case 0: {
        const std::string line = input.Chunk();
        view.AppendLine(line);
        model.Append(
            logpane::LogInsertion(model.text.empty() || model.text.ends_with("\r\n"), line));
        appended = true;
        break;
      }
      case 1: {
        const std::string bytes = input.Chunk();
        view.Append(bytes);
        model.Append(bytes);
        appended = true;
        break;
      }
      case 2: {
        const std::size_t anchor = Offset(input, model.text.size());
        const std::size_t caret = Offset(input, model.text.size());
        view.Select(anchor, caret);
        model.Select(anchor, caret);
        break;
      }
      case 3: {
        const std::string bytes = input.Chunk();
        const logpane::EditOutcome outcome = view.ReplaceSelection(bytes);
        model.pendingLead.reset();
        // An edit is a step of undo of its own; replacing nothing with
        // nothing is no edit and leaves a run of typing as it was.
        Require(outcome == model.Edit(model.SelStart(), model.SelEnd(), bytes, Run::None),
                "what a replacement says it did");
        break;
      }
      case 4: {
        const char c = TypedChar(input.Byte());
        const logpane::EditOutcome outcome = view.Type(c);
        logpane::EditOutcome expected;
        const std::optional<char> lead = std::exchange(model.pendingLead, std::nullopt);
        if (lead && logpane::IsTrailByte(c)) {
          expected =
              model.Edit(model.SelStart(), model.SelEnd(), std::string{*lead, c}, Run::Typing);
        } else if (logpane::IsLeadByte(model.glyphs.leadBytes, c)) {
          model.pendingLead = c;
        } else if (c == '\b') {
          const std::size_t start =
              model.anchor == model.caret ? model.StepLeft(model.caret) : model.SelStart();
          expected = model.Edit(start, model.SelEnd(), "", Run::Typing);
        } else {
          expected = model.Edit(model.SelStart(), model.SelEnd(),
                                c == '\r' ? "\r\n" : std::string(1, c), Run::Typing);
        }
        Require(outcome == expected, "what typing says it did");
        break;
      }
      case 5: {
        const logpane::EditOutcome outcome = view.DeleteForward();
        model.pendingLead.reset();
        const std::size_t end =
            model.anchor == model.caret ? model.StepRight(model.caret) : model.SelEnd();
        Require(outcome == model.Edit(model.SelStart(), end, "", Run::Deleting),
                "what a delete says it did");
        break;
      }
      case 6: {
        const bool undone = view.Undo();
        Require(undone == model.undoText.has_value(), "undo does what it can");
        model.pendingLead.reset();
        if (model.undoText) {
          std::swap(model.text, *model.undoText);
          model.run = Run::None;
          model.caretAtRowEnd = false;
          // Undo selects what it put back, somewhere the model cannot place
          // by itself: it takes the view's selection once it is in the text.
          Require(view.Anchor() <= view.Caret() && view.Caret() <= model.text.size(),
                  "undo selects forwards within the text");
          model.anchor = view.Anchor();
          model.caret = view.Caret();
        }
        break;
      }
      case 7: {
        const std::string bytes = input.Chunk();
        view.SetText(bytes);
        model.text = bytes;
        model.anchor = model.caret = 0;
        model.caretAtRowEnd = false;
        model.pendingLead.reset();
        model.undoText.reset();
        model.run = Run::None;
        break;
      }
      case 8: {
        const int width = 1 + input.Byte() * 2;
        const int rows = 1 + input.Byte() % 6;
        view.SetGeometry(width, rows);
        if (width != model.width) model.Relayout();
        model.width = width;
        model.visibleRows = rows;
        break;
      }
      case 9: {
        Glyphs glyphs = GlyphsFrom(input.Byte());
        view.SetGlyphs(glyphs);
        glyphs.leadBytes = model.glyphs.leadBytes;
        glyphs.wordBreak = model.glyphs.wordBreak;
        model.glyphs = glyphs;
        model.Relayout();
        break;
      }
      case 10: {
        // The byte's lowest bit picks the lead bytes, the next one whether a
        // word-break procedure decides where words begin.
        const std::uint8_t choice = input.Byte();
        const LeadBytes lead = choice % 2 == 1 ? logpane::CodePage932LeadBytes() : LeadBytes{};
        const logpane::WordBreakProcedure wordBreak =
            choice / 2 % 2 == 1 ? logpane::WordBreakProcedure(UnsureCommaWords) : nullptr;
        view.SetLeadBytes(lead);
        view.SetWordBreak(wordBreak);
        model.glyphs.leadBytes = lead;
        model.glyphs.wordBreak = wordBreak;
        model.Relayout();
        const std::size_t caret = model.caret;
        model.anchor = model.CharStart(model.anchor);
        model.caret = model.CharStart(model.caret);
        model.pendingLead.reset();
        // A caret put back to the start of its character has moved: as after
        // any move, the next edit is a step of undo of its own.
        if (model.caret != caret) model.run = Run::None;
        break;
      }
      case 11: {
        const std::uint8_t key = input.Byte();
        const auto motion = static_cast<Motion>(key % 12);
        const bool extend = key / 12 % 2 == 1;
        const std::vector<ModelRow> rows = model.Rows();
        view.Move(motion, extend);
        model.Move(motion, extend, rows);
        break;
      }
      case 12:
        model.held = input.Byte() % 2 == 1;
        view.HoldSelection(model.held);
        break;
      case 13: {
        const std::size_t at = Offset(input, model.text.size());
        const auto word = model.WordAt(at);
        view.SelectWordAt(at);
        model.Select(word.first, word.second);
        const std::size_t to = Offset(input, model.text.size());
        const auto other = model.WordAt(to);
        view.ExtendByWords(to);
        if (other.first < word.first) {
          model.Select(word.second, other.first);
        } else {
          model.Select(word.first, std::max(other.second, word.second));
        }
        break;
      }
      case 14: {
        // A row count of a byte, or the largest either way.
        const auto rows = static_cast<std::int8_t>(input.Byte());
        const std::ptrdiff_t by = rows == -128  ? std::numeric_limits<std::ptrdiff_t>::min()
                                  : rows == 127 ? std::numeric_limits<std::ptrdiff_t>::max()
                                                : rows;
        view.ScrollRows(by);
        // Scrolling leaves no empty rows at the bottom that it can fill.
        const std::size_t count = model.Rows().size();
        const std::size_t lastTop = count - std::min<std::size_t>(count, model.visibleRows);
        Require(view.FirstVisibleRow() <= lastTop, "scrolling stops at the last row");
        if (rows == -128) Require(view.FirstVisibleRow() == 0, "scrolling up to the first row");
        if (rows == 127) Require(view.FirstVisibleRow() == lastTop, "scrolling down to the end");
        break;
      }
      case 15: {
        const std::uint8_t limit = input.Byte();
        model.limit = limit < 0x80 ? 0 : model.text.size() + limit % 16;
        view.SetLimit(model.limit);
        break;
      }
      case 16:
        view.EmptyUndo();
        model.undoText.reset();
        break;
      default:
        view.ScrollCaretIntoView();
        break;
    }
    const std::size_t changedFrom = view.TakeChangedFrom();
    const std::vector<ModelRow> rows = model.Rows();
    const std::size_t same =
        changedFrom == logpane::kUnchanged
            ? rows.size()
            : Model::RowIndexOf(rows, std::min(changedFrom, model.text.size()));
    Require(
        same <= shown.size() && (changedFrom != logpane::kUnchanged || rows.size() == shown.size()),
        "no rows change but those from the one said");
    for (std::size_t row = 0; row < same; ++row)
      Require(rows[row].begin == shown[row].begin && rows[row].end == shown[row].end,
              "the rows before the change stay");
    shown = rows;
    Compare(view, model);
    if (appended && !model.held)
      Require(view.CaretRowInView() >= 0 && view.CaretRowInView() < model.visibleRows,
              "an append shows the caret");
  }
  return 0;
}
