// The edit control's messages, answered with their documented meanings from
// the pane's view (rows are the lines that the messages count) and, where
// the documentation is silent, with what the edit control answers.
#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "logpane/win32/log_pane_window.h"

namespace logpane {
namespace {

// A word-break procedure's answers, asked as the edit control asks them.
WordBreakProcedure Asking(EDITWORDBREAKPROCA procedure) {
  return [procedure](std::string_view text, std::size_t at, WordBreakQuestion question) {
    const int code = question == WordBreakQuestion::Left    ? WB_LEFT
                     : question == WordBreakQuestion::Right ? WB_RIGHT
                                                            : WB_ISDELIMITER;
    // The procedure takes the text as the edit control hands it over, not
    // to be written to.
    const int answer = procedure(
        const_cast<char*>(text.data()), static_cast<int>(std::min<std::size_t>(at, INT_MAX)),
        static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX)), code);
    if (question == WordBreakQuestion::IsDelimiter) return std::size_t{answer != 0};
    // A negative answer is no place in the text.
    return answer < 0 ? text.size() + 1 : static_cast<std::size_t>(answer);
  };
}

}  // namespace

std::optional<LRESULT> LogPaneWindow::AnswerEditMessage(UINT message, WPARAM wParam,
                                                        LPARAM lParam) {
  switch (message) {
    case WM_COPY:
      Copy();
      return 0;
    case WM_CUT:
      Cut();
      return 0;
    case WM_PASTE:
      if (!ReadOnly()) Paste();
      return 0;
    case WM_CLEAR:
      if (!ReadOnly()) Clear();
      return 0;
    case WM_SETTEXT:
      // As a multi-line edit control does, with no notification.
      view_.SetText(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
      automation_.TextChanged();
      Changed();
      return TRUE;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(view_.Text().Size());
    case WM_GETTEXT:
      return GetText(wParam, reinterpret_cast<char*>(lParam));
    case EM_GETSEL:
      return GetSelection(reinterpret_cast<DWORD*>(wParam), reinterpret_cast<DWORD*>(lParam));
    case EM_SETSEL:
      SetSelection(wParam, lParam);
      return 1;
    case EM_REPLACESEL:
      ReplaceAndReport(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
      return 1;
    case EM_SCROLLCARET: {
      const LogView::RowPos top = view_.TopRow();
      view_.ScrollCaretIntoView();
      Reported(top, {});
      return 0;
    }
    case EM_LINESCROLL:
      return ScrollLines(lParam);
    case EM_SCROLL:
      return Scroll(wParam);
    case EM_GETLINECOUNT:
      return static_cast<LRESULT>(view_.RowCount());
    case EM_LINEINDEX:
      return LineIndex(wParam);
    case EM_LINELENGTH:
      return LineLength(wParam);
    case EM_LINEFROMCHAR:
      return static_cast<LRESULT>(view_.RowOf(static_cast<int>(wParam) == -1
                                                  ? view_.SelectionStart()
                                                  : static_cast<std::uint32_t>(wParam)));
    case EM_GETLINE:
      return GetLine(wParam, reinterpret_cast<char*>(lParam));
    case EM_GETFIRSTVISIBLELINE:
      return static_cast<LRESULT>(view_.FirstVisibleRow());
    case EM_POSFROMCHAR:
      return PositionOf(wParam);
    case EM_CHARFROMPOS:
      return CharacterAt(lParam);
    case EM_GETRECT:
      if (lParam != 0) *reinterpret_cast<RECT*>(lParam) = format_;
      return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
      // Null: back to the rectangle of the client area, as documented.
      SetFormatRect(reinterpret_cast<const RECT*>(lParam));
      if (message == EM_SETRECT)
        Changed();
      else
        wholeInvalid_ = true;
      return 0;
    case EM_SETMARGINS:
      SetMargins(wParam, LOWORD(lParam), HIWORD(lParam));
      Changed();
      return 0;
    case EM_GETMARGINS:
      return MAKELONG(leftMargin_, rightMargin_);
    case EM_SETWORDBREAKPROC:
      SetWordBreakProcedure(reinterpret_cast<EDITWORDBREAKPROCA>(lParam));
      return 1;
    case EM_GETWORDBREAKPROC:
      return reinterpret_cast<LRESULT>(wordBreakProcedure_);
    case EM_SETREADONLY:
      return SetReadOnly(wParam != 0);
    case EM_GETHANDLE:
    case EM_SETHANDLE:
      // The text lives in the pane's own memory, in no local memory handle
      // that a program could lock or replace: the pane answers as an edit
      // control that has no such handle (a single-line one).
      return 0;
    case EM_SETLIMITTEXT:
      view_.SetLimit(static_cast<std::uint32_t>(wParam));
      return 0;
    case EM_GETLIMITTEXT:
      return view_.Limit() != 0 ? static_cast<LRESULT>(view_.Limit()) : 0xFFFFFFFF;
    case EM_GETMODIFY:
      return view_.Modified() ? TRUE : FALSE;
    case EM_SETMODIFY:
      view_.SetModified(wParam != 0);
      return 0;
    case EM_CANUNDO:
      return view_.CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
      return Undo();
    case EM_EMPTYUNDOBUFFER:
      view_.EmptyUndo();
      return 0;
  }
  return std::nullopt;
}

LRESULT LogPaneWindow::GetText(std::size_t room, char* buffer) const {
  if (room == 0 || buffer == nullptr) return 0;
  const std::size_t count = std::min<std::size_t>(view_.Text().Size(), room - 1);
  std::memcpy(buffer, view_.Text().Text().data(), count);
  buffer[count] = '\0';
  return static_cast<LRESULT>(count);
}

LRESULT LogPaneWindow::GetSelection(DWORD* start, DWORD* end) const {
  const std::size_t from = view_.SelectionStart(), to = view_.SelectionEnd();
  if (start != nullptr) *start = static_cast<DWORD>(from);
  if (end != nullptr) *end = static_cast<DWORD>(to);
  return from > 0xFFFF || to > 0xFFFF ? -1 : static_cast<LRESULT>(MAKELONG(from, to));
}

void LogPaneWindow::SetSelection(WPARAM start, LPARAM end) {
  // Start -1 drops the selection where the caret stands; other values past
  // the end (end -1 among them) stand for the end.
  if (static_cast<int>(start) == -1)
    view_.Select(view_.Caret(), view_.Caret());
  else
    view_.Select(static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end));
  Changed();
}

LRESULT LogPaneWindow::Scroll(WPARAM how) {
  const LogView::RowPos top = view_.TopRow();
  const std::size_t before = view_.FirstVisibleRow();
  const std::ptrdiff_t page = view_.PageRows();
  switch (how) {
    case SB_LINEUP:
      view_.ScrollRows(-1);
      break;
    case SB_LINEDOWN:
      view_.ScrollRows(1);
      break;
    case SB_PAGEUP:
      view_.ScrollRows(-page);
      break;
    case SB_PAGEDOWN:
      view_.ScrollRows(page);
      break;
    default:
      return FALSE;
  }
  const auto moved =
      static_cast<std::ptrdiff_t>(view_.FirstVisibleRow()) - static_cast<std::ptrdiff_t>(before);
  Reported(top, {});
  // TRUE with the rows moved, or nothing where nothing moved, as the edit
  // control answers: a caller that pages until the answer is 0 stops.
  return moved != 0 ? MAKELRESULT(static_cast<WORD>(moved), TRUE) : 0;
}

LRESULT LogPaneWindow::ScrollLines(LPARAM rows) {
  const LogView::RowPos top = view_.TopRow();
  view_.ScrollRows(static_cast<int>(rows));
  Reported(top, {});
  return TRUE;
}

void LogPaneWindow::SetWordBreakProcedure(EDITWORDBREAKPROCA procedure) {
  wordBreakProcedure_ = procedure;
  view_.SetWordBreak(procedure != nullptr ? Asking(procedure) : nullptr);
  Changed();
}

LRESULT LogPaneWindow::SetReadOnly(bool readOnly) {
  const DWORD style = Style();
  const DWORD wanted = readOnly ? style | ES_READONLY : style & ~static_cast<DWORD>(ES_READONLY);
  if (wanted != style) {
    SetWindowLongA(Window(), GWL_STYLE, static_cast<LONG>(wanted));
    Changed();
  }
  return 1;
}

LRESULT LogPaneWindow::LineIndex(WPARAM row) {
  const std::size_t index =
      static_cast<int>(row) == -1 ? view_.RowOf(view_.Caret()) : static_cast<std::uint32_t>(row);
  if (index >= view_.RowCount()) return -1;
  return static_cast<LRESULT>(view_.Row(index).begin);
}

LRESULT LogPaneWindow::LineLength(WPARAM offset) {
  // Past the end of the text there is no line: 0, as documented.
  if (static_cast<int>(offset) != -1)
    return static_cast<LRESULT>(view_.RowLengthAt(static_cast<std::uint32_t>(offset)));
  // The characters left unselected on the rows that hold the selection.
  const RowSpan first = view_.Row(view_.RowOf(view_.SelectionStart()));
  const RowSpan last = view_.Row(view_.RowOf(view_.SelectionEnd()));
  return static_cast<LRESULT>((view_.SelectionStart() - first.begin) +
                              (last.end - std::min(last.end, view_.SelectionEnd())));
}

LRESULT LogPaneWindow::GetLine(WPARAM row, char* buffer) {
  const std::size_t index = static_cast<std::uint32_t>(row);
  if (buffer == nullptr || index >= view_.RowCount()) return 0;
  WORD room = 0;
  std::memcpy(&room, buffer, sizeof room);
  const std::string_view bytes = view_.Bytes(view_.Row(index));
  const std::size_t count = std::min<std::size_t>(bytes.size(), room);
  // As documented for the edit control, no NUL follows the copied bytes.
  std::memcpy(buffer, bytes.data(), count);
  return static_cast<LRESULT>(count);
}

LRESULT LogPaneWindow::PositionOf(WPARAM offset) {
  // As in the edit control, the end of the text is no character.
  const std::size_t at = static_cast<std::uint32_t>(offset);
  if (at >= view_.Text().Size()) return -1;
  const LogView::Place place = view_.PlaceOf(at);
  return static_cast<LRESULT>(MAKELONG(static_cast<SHORT>(format_.left + place.x),
                                       static_cast<SHORT>(format_.top + place.row * rowHeight_)));
}

LRESULT LogPaneWindow::CharacterAt(LPARAM point) {
  RECT client{};
  GetClientRect(Window(), &client);
  const POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  if (!PtInRect(&client, at)) return -1;
  const std::size_t offset = OffsetAtPoint(at.x, at.y);
  return static_cast<LRESULT>(MAKELONG(offset, view_.RowOf(offset)));
}

LRESULT LogPaneWindow::Undo() {
  // As documented for a multi-line edit control: nothing to undo when it is
  // read-only.
  if (ReadOnly()) return FALSE;
  const LogView::RowPos top = view_.TopRow();
  const bool undone = view_.Undo();
  Reported(top, {.changed = undone, .cut = false});
  return undone ? TRUE : FALSE;
}

}  // namespace logpane
