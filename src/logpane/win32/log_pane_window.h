// The log pane's window: the view of the portable core behind the window
// class, one object per window. Its parts live in files of their own: the
// messages of a window and the parent's notifications (log_pane.cpp), the
// answers to the edit control's messages (edit_messages.cpp), the formatting
// rectangle and margins (format_rect.cpp), painting (pane_paint.cpp), keys
// and mouse (pane_input.cpp), the context menu (context_menu.cpp), the
// clipboard (clipboard.cpp), the name for screen readers
// (accessible_name.cpp) and their UI Automation provider (uia_provider.cpp).
#pragma once

#include <windows.h>

#include <cstddef>
#include <exception>
#include <optional>
#include <utility>
#include <string_view>

#include "logpane/log_view.h"
#include "logpane/win32/log_pane.h"
#include "logpane/win32/uia_provider.h"
#include "win32kit/base_window.h"

namespace logpane {

// Appends are shown together a moment after the first of them: a paint hides
// and shows the caret, which under Wine costs more than the append itself.
inline constexpr UINT_PTR kShowAppendsTimer = 1;
// Scrolls while the mouse that holds the button stands past an edge.
inline constexpr UINT_PTR kDragTimer = 2;

class LogPaneWindow final : public win32kit::BaseWindow<LogPaneWindow>, private AutomationPane {
 public:
  static WNDPROC Procedure() { return &ControlWindowProc; }
  static void SetFailureReport(FailureReport report) { failureReport_ = report; }
  uia::IRawElementProviderSimple* AutomationProvider() { return automation_.Provider(); }

 private:
  friend class win32kit::BaseWindow<LogPaneWindow>;
  LogPaneWindow() = default;

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleFailure(UINT message, std::exception_ptr failure) noexcept;

  // Window life (log_pane.cpp).
  LRESULT OnNcCreate(const CREATESTRUCTA& create, WPARAM wParam, LPARAM lParam);
  LRESULT OnCreate(const CREATESTRUCTA& create);
  void OnSize(WPARAM how);
  void OnTimer(WPARAM timer);
  void OnSettingChange(WPARAM setting);
  LRESULT DialogCode(const MSG* message);
  void MeasureFont();
  void SetFont(HFONT font, bool redraw);
  void GainFocus();
  void LoseFocus();
  void MakeCaret();
  // Gives the pane the focus; false when the pane is gone after it.
  bool TakeFocus();
  LRESULT AccessibleObject(WPARAM flags, LPARAM objectId);
  // What the UI Automation provider reads (uia_provider.h).
  HWND AutomationWindow() const override { return Window(); }
  LogView& AutomationView() override { return view_; }
  POINT RowsOrigin() const override { return {format_.left, format_.top}; }
  int RowHeight() const override { return rowHeight_; }
  // Anything may look different: the next paint paints every row.
  void Changed();
  DWORD Style() const { return static_cast<DWORD>(GetWindowLongA(Window(), GWL_STYLE)); }
  bool ReadOnly() const override { return (Style() & ES_READONLY) != 0; }

  // The parent's notifications (log_pane.cpp). The parent may destroy the
  // pane, and this object with it, while it hears one: Notify then returns
  // false, and nothing touches the object after a notification but what
  // checks that answer.
  bool Notify(WORD code);
  // What a user's action or an edit message did, told in the edit control's
  // order: EN_MAXTEXT, EN_UPDATE, EN_VSCROLL (when the view moved from
  // `topBefore`), EN_CHANGE. The last thing each caller does.
  void Reported(LogView::RowPos topBefore, EditOutcome outcome);

  // The formatting rectangle (format_rect.cpp).
  // From `wanted` (none: the client area) less the border's room and the
  // margins, in whole rows.
  void SetFormatRect(const RECT* wanted);
  void FitFormatRect();
  void SetMargins(WPARAM which, WORD left, WORD right);
  // The margins EC_USEFONTINFO asks for, left and right.
  std::pair<int, int> FontMargins() const;
  // The rows' area: the formatting rectangle's rows inside the client area,
  // and inside a border that the pane draws.
  RECT RowsArea() const;

  // The edit control's messages (edit_messages.cpp); nothing when `message`
  // is none of them.
  std::optional<LRESULT> AnswerEditMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT GetText(std::size_t room, char* buffer) const;
  LRESULT GetSelection(DWORD* start, DWORD* end) const;
  void SetSelection(WPARAM start, LPARAM end);
  LRESULT Scroll(WPARAM how);
  LRESULT ScrollLines(LPARAM rows);
  void SetWordBreakProcedure(EDITWORDBREAKPROCA procedure);
  LRESULT SetReadOnly(bool readOnly);
  LRESULT LineIndex(WPARAM row);
  LRESULT LineLength(WPARAM offset);
  LRESULT GetLine(WPARAM row, char* buffer);
  LRESULT PositionOf(WPARAM offset);
  LRESULT CharacterAt(LPARAM point);
  LRESULT Undo();

  // Appends and painting (pane_paint.cpp).
  void AppendLine(std::string_view text);
  void ShowAppends();
  void Paint();
  // Paints the rows that meet `area`; the first offset of the top row.
  std::size_t PaintRows(HDC dc, const RECT& area);
  void PrintClient(HDC dc);
  // `background`: the system colour behind the text.
  void PaintRow(HDC dc, RowSpan row, int y, int textRight, int right, bool showSelection,
                int background);
  void PlaceCaret();

  // Keys and mouse (pane_input.cpp).
  LRESULT OnKeyDown(WPARAM key);
  // Tab, Escape and Enter inside a dialog, as the edit control takes them there.
  void DialogKey(WPARAM key, bool shift, bool control);
  LRESULT OnKeyUp(WPARAM key, LPARAM keyData);
  void OnChar(char c);
  void OnButtonDown(WPARAM keys, LPARAM point);
  void OnDoubleClick(LPARAM point);
  void OnMouseMove(LPARAM point);
  void OnButtonUp();
  void OnCaptureLost();
  void DragTo(POINT point);
  void OnDragTimer();
  LRESULT OnWheel(WPARAM wParam, LPARAM lParam);
  std::size_t OffsetAtPoint(int x, int y);
  void Copy() const;
  void Cut();
  void Paste();
  void Clear();
  // Replaces the selection and tells the parent.
  void ReplaceAndReport(std::string_view insertion);

  // The context menu (context_menu.cpp).
  void ShowContextMenu(LPARAM screenPoint);

  static FailureReport failureReport_;

  LogView view_;
  // The window that hears of the pane's changes: its parent at creation, as
  // for the edit control, wherever it is moved later.
  HWND parent_ = nullptr;
  // WS_BORDER without WS_EX_CLIENTEDGE: as the edit control does, the pane
  // draws that border inside its client area, and its style loses WS_BORDER.
  bool drawnBorder_ = false;
  // A dialog asked for the pane's dialog code with a message: Tab, Escape
  // and Enter then act as they do in a dialog.
  bool dialogMode_ = false;
  EDITWORDBREAKPROCA wordBreakProcedure_ = nullptr;
  HFONT font_ = nullptr;
  int rowHeight_ = 13;
  int averageWidth_ = 6;
  // Where the text stands, in whole rows; empty until the window is created.
  RECT format_{};
  int leftMargin_ = 0;
  int rightMargin_ = 0;
  int visibleRows_ = 1;
  int wheelRest_ = 0;
  bool hasCaret_ = false;
  // Where the caret was put last; moving it costs, so it moves only when its
  // place changes.
  POINT caretAt_{-1, -1};
  bool appendsWaiting_ = false;
  // What the screen shows: the top row's first offset; whether a paint of
  // every row is due; and whether appends wait to be shown.
  std::size_t shownTop_ = 0;
  bool wholeInvalid_ = true;
  bool appendsToShow_ = false;
  // The left button held in the pane: where the mouse was last, whether the
  // drag goes by words (after a double click), and the timer that scrolls
  // while the mouse stands past an edge.
  bool dragging_ = false;
  bool dragByWords_ = false;
  POINT dragPoint_{};
  bool dragTimer_ = false;
  PaneAutomation automation_{*this};
};

}  // namespace logpane
