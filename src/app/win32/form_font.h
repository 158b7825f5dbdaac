// The main window's font, which every control uses: the layout's positions
// and sizes are made for it.
#pragma once

#include <windows.h>

#include "app/dpi_scale.h"

namespace app {

inline constexpr char kFormFontFace[] = "MS Sans Serif";
// 8 points: at 96 pixels per inch a text height of 13 pixels.
inline constexpr int kFormFontHeight = -11;

// The font for a screen of `dpi`; the caller owns it. The font mapper picks
// a sans serif where the face is missing, but then the captions no longer
// fit the layout.
inline HFONT CreateFormFont(int dpi) {
  return CreateFontA(Scaled(kFormFontHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, kFormFontFace);
}

}  // namespace app
