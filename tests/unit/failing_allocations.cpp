// Apart from the tests: a compiler that sees this new and delete at their
// call sites takes their malloc and free for a mismatched pair.
#include "failing_allocations.h"

#include <cstddef>
#include <cstdlib>
#include <new>

thread_local long unit_test::allocationsBeforeFailure = -1;

void* operator new(std::size_t size) {
  long& left = unit_test::allocationsBeforeFailure;
  if (left == 0) throw std::bad_alloc();
  if (left > 0) --left;
  if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
