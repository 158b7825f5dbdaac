// Where a window of the program under test stands.
#pragma once

#include <windows.h>

#include "app/form_layout.h"

namespace e2e {

// A window's rectangle in its parent's client coordinates.
inline app::Rect PlaceInParent(HWND window) {
  RECT place;
  GetWindowRect(window, &place);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
  return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

}  // namespace e2e
