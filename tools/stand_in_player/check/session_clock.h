// The clock of a client check: its waits, deadlines and measured times.
#pragma once

#include <chrono>

namespace stand_in::check {

using Clock = std::chrono::steady_clock;

// Milliseconds from `start` to now.
inline double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace stand_in::check
