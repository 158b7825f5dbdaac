// The layout is designed for 96 pixels per inch; on a screen of another
// density every length of it scales by dpi/96.
#pragma once

#include "app/form_layout.h"

namespace app {

inline constexpr int kDesignDpi = 96;

// `pixels` at `fromDpi` taken to `toDpi`, rounded to the nearest pixel
// (halves away from zero, as MulDiv rounds).
int Rescaled(int pixels, int fromDpi, int toDpi);

// A designed length or rectangle at `dpi`.
inline int Scaled(int designPixels, int dpi) { return Rescaled(designPixels, kDesignDpi, dpi); }
Rect Scaled(const Rect& design, int dpi);

}  // namespace app
