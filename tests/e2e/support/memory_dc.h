// A device context in memory and the bitmap that it draws on: where the
// tests have a control paint itself to look at its pixels.
#pragma once

#include <windows.h>

#include "win32kit/owners.h"

namespace e2e {

struct MemoryDcTraits {
  using Type = HDC;
  static Type Empty() { return nullptr; }
  static void Give(Type dc) { DeleteDC(dc); }
};
// A DC made with CreateCompatibleDC.
using MemoryDc = win32kit::Unique<MemoryDcTraits>;

// A bitmap made with CreateCompatibleBitmap.
using Bitmap = win32kit::GdiObject<HBITMAP>;

}  // namespace e2e
