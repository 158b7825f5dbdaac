// A monotonic clock in milliseconds, fine enough for sub-millisecond round trips.
#pragma once

namespace qxbench {

double NowMs();

}  // namespace qxbench
