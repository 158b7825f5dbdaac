/*
 * Converts the performance counter to milliseconds; differences between two readings are what
 * counts.
 */
#include "clock.h"

#include <windows.h>

namespace qxbench {

double NowMs() {
  // Worked out once, on the first call. At 10,000,000 ticks a second this is 10,000, so 25,000
  // ticks give 2.5 ms.
  static const double ticksPerMs = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / ticksPerMs;
}

}  // namespace qxbench
