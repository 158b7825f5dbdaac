// Whether the tests run under Wine, where some socket behaviour differs from
// Windows and Linux.
#pragma once

namespace testpeer {

bool RunningUnderWine();

}  // namespace testpeer
