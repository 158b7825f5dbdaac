// Apart from the tests: a compiler that sees this new and delete at their
// call sites takes their malloc and free for a mismatched pair.
#include "failing_allocations.h"

#include <cstddef>
#include <cstdlib>
#include <new>

thread_local long unit_test::allocationsBeforeFailure = -1;

namespace {

// Throws when the test's count has run out.
void CountAllocation() {
  long& left = unit_test::allocationsBeforeFailure;
  if (left == 0) throw std::bad_alloc();
  if (left > 0) --left;
}

}  // namespace

#ifdef QX_WRAP_OPERATOR_NEW
// ThreadSanitizer's runtime defines operator new itself, and a program cannot
// define it again: there the link wraps the runtime's (--wrap=_Znwm, the
// symbol of operator new(std::size_t)). Allocations made inside the shared
// libstdc++ do not pass here; the other builds count them too.
extern "C" void* __real__Znwm(std::size_t size);
extern "C" void* __wrap__Znwm(std::size_t size) {
  CountAllocation();
  return __real__Znwm(size);
}
#else
void* operator new(std::size_t size) {
  CountAllocation();
  if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#endif
