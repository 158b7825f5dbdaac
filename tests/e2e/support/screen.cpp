/*
 * Reads the screen's vertical density and makes the process DPI aware, at most once.
 */
#include "support/screen.h"

#include <windows.h>

#include "win32kit/owners.h"

namespace e2e {

int ScreenDpi() {
  const win32kit::WindowDc screen(nullptr);
  return GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

void SeeRealPixels() {
  static const bool aware = SetProcessDPIAware() != FALSE;
  (void)aware;
}

}  // namespace e2e
