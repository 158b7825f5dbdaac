// A test's way to run out of memory at a chosen allocation: this test
// program's operator new throws std::bad_alloc once the count set here runs
// out, in the thread that set it.
#pragma once

namespace unit_test {

// -1: never fail; n: the allocation after n more succeeds fails.
extern thread_local long allocationsBeforeFailure;

}  // namespace unit_test
