// The main window's font, which every control uses: the layout's positions
// and sizes are made for it.
#pragma once

#include <windows.h>

namespace app {

inline constexpr char kFormFontFace[] = "MS Sans Serif";
// 8 points at 96 pixels per inch: a text height of 13 pixels.
inline constexpr int kFormFontHeight = -11;

// The caller owns the font. The font mapper picks a sans serif where the
// face is missing, but then the captions no longer fit the layout.
inline HFONT CreateFormFont() {
  return CreateFontA(kFormFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, kFormFontFace);
}

}  // namespace app
