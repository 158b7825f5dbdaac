// Where a track bar of another process draws its thumb. The bar's own answer
// (TBM_GETTHUMBRECT) carries a pointer, which is not marshalled between
// processes; a twin bar in this process, built with the same style, size,
// range, thumb length and position, gives the same rectangle.
#pragma once

#include <windows.h>

namespace e2e {

// The thumb's rectangle in the bar's client coordinates.
RECT ThumbRect(HWND bar);

}  // namespace e2e
