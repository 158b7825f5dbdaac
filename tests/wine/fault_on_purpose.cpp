// Faults on purpose, so that the test ground can show what a crash under Wine
// looks like to a test: a quick, non-zero end with a backtrace, never a hang.
#include <cstdio>

int main() {
  std::puts("faulting on purpose");
  std::fflush(stdout);
  volatile int* nowhere = nullptr;
  *nowhere = 1;
  return 0;
}
