// Holds the Wine desktop of a test session open (scripts/wine-run.sh starts
// it once per prefix). Wine ends a desktop's process a second after the last
// program using the desktop has gone, so without a holder every test program
// that makes a window starts the desktop's process anew: seconds each, and
// that process keeps the test's standard output open while it lives.
#include <windows.h>

#include <cstdio>

int main() {
  // Asking for the desktop window starts the desktop's process and waits for it.
  if (GetDesktopWindow() == nullptr) return 1;
  std::puts("desktop ready");
  std::fflush(stdout);
  Sleep(INFINITE);
}
