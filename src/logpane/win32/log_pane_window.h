// The log pane's window: the view of the portable core behind the window
// class, one object per window. Its parts live in files of their own: the
// messages of a window (log_pane.cpp), the answers to the edit control's
// messages (edit_messages.cpp), painting (pane_paint.cpp), keys and mouse
// (pane_input.cpp), the context menu (context_menu.cpp) and the clipboard
// (clipboard.cpp).
#pragma once

#include <windows.h>

#include <cstddef>
#include <exception>
#include <optional>
#include <string_view>

#include "logpane/log_view.h"
#include "logpane/win32/log_pane.h"
#include "win32kit/base_window.h"

namespace logpane {

// Room between the border and the text on every side, as the edit control
// leaves it inside a sunken border.
inline constexpr int kInset = 1;

// Appends are shown together a moment after the first of them: a paint hides
// and shows the caret, which under Wine costs more than the append itself.
inline constexpr UINT_PTR kShowAppendsTimer = 1;
// Scrolls while the mouse that holds the button stands past an edge.
inline constexpr UINT_PTR kDragTimer = 2;

class LogPaneWindow : public win32kit::BaseWindow<LogPaneWindow> {
 public:
  static WNDPROC Procedure() { return &ControlWindowProc; }
  static void SetFailureReport(FailureReport report) { failureReport_ = report; }

 private:
  friend class win32kit::BaseWindow<LogPaneWindow>;
  LogPaneWindow() = default;

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleFailure(UINT message, std::exception_ptr failure) noexcept;

  // Window life (log_pane.cpp).
  LRESULT OnCreate(const CREATESTRUCTA& create);
  void OnSize();
  void OnTimer(WPARAM timer);
  void OnSettingChange(WPARAM setting);
  LRESULT DialogCode(const MSG* message) const;
  void MeasureFont();
  void UpdateGeometry();
  void SetFont(HFONT font, bool redraw);
  void GainFocus();
  void LoseFocus();
  void MakeCaret();
  LRESULT AccessibleObject(WPARAM flags, LPARAM objectId);
  // Anything may look different: the next paint paints every row.
  void Changed();

  // The edit control's messages (edit_messages.cpp); nothing when `message`
  // is none of them.
  std::optional<LRESULT> AnswerEditMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT GetText(std::size_t room, char* buffer) const;
  LRESULT GetSelection(DWORD* start, DWORD* end) const;
  void SetSelection(WPARAM start, LPARAM end);
  LRESULT Scroll(WPARAM how);
  LRESULT LineIndex(WPARAM row);
  LRESULT LineLength(WPARAM offset);
  LRESULT GetLine(WPARAM row, char* buffer);
  LRESULT PositionOf(WPARAM offset);
  LRESULT CharacterAt(LPARAM point);
  void GetFormatRect(RECT* format) const;
  LRESULT Undo();

  // Appends and painting (pane_paint.cpp).
  void AppendLine(std::string_view text);
  void ShowAppends();
  void Paint();
  // Paints the rows that meet `area`; the first offset of the top row.
  std::size_t PaintRows(HDC dc, const RECT& area);
  void PrintClient(HDC dc);
  void PaintRow(HDC dc, RowSpan row, int y, int right, bool showSelection);
  void PlaceCaret();

  // Keys and mouse (pane_input.cpp).
  void OnKeyDown(WPARAM key);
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

  // The context menu (context_menu.cpp).
  void ShowContextMenu(LPARAM screenPoint);

  static FailureReport failureReport_;

  LogView view_;
  HFONT font_ = nullptr;
  int rowHeight_ = 13;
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
};

}  // namespace logpane
