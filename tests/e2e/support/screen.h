// The screen as the program under test sees it.
#pragma once

namespace e2e {

// Pixels per inch of the screen (the prefix's setting under Wine).
int ScreenDpi();

// Sees other programs' windows in real pixels: a test that is not aware of
// the screen's density is shown them scaled to 96 dpi.
void SeeRealPixels();

}  // namespace e2e
