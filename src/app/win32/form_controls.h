// The main window's control table: one row per control, in the order they
// are made.
#pragma once

#include <windows.h>

#include <span>
#include <string_view>

#include "app/form_layout.h"

namespace app {

class TMainForm;

// One control of the main window: everything about it. Its creation, its
// place at every size and density, the tab order and the dispatch of its
// events are all made from these rows (form_controls.cpp), in their order.
struct ControlDesign {
  const char* name;  // the field's own name, by which scripts ask for it
  HWND TMainForm::*field;
  int id;
  HWND TMainForm::*parent = nullptr;  // made before this row; null: the main window
  const char* className;
  const char* text = "";
  // With WS_TABSTOP the control takes the next place in the tab order.
  DWORD style;
  DWORD exStyle = 0;
  Rect place;  // in the parent's client area, at 96 dpi
  // Where the layout puts it as the window's size changes; null: it keeps
  // its place.
  Rect FormLayout::*arranged = nullptr;
  // Its events: a pressed button (WM_COMMAND), a typed character (WM_CHAR,
  // before the control sees it) and a moved bar (WM_HSCROLL).
  void (TMainForm::*click)() = nullptr;
  void (TMainForm::*keyPress)(char key) = nullptr;
  void (TMainForm::*scroll)() = nullptr;
};

// The rows of the main window's controls, in the order they are made.
std::span<const ControlDesign> ControlDesigns();

// The identifier of the main window's control of this name, 0 for none.
int ControlId(std::string_view name);

}  // namespace app
