#include "stand_in_player/thread_guard.h"

#include <cstdio>
#include <exception>
#include <string>

namespace stand_in {

void RunGuarded(EventLog& log, std::string_view name, const std::function<void()>& work) noexcept {
  std::string reason;
  try {
    work();
    return;
  } catch (const std::exception& failure) {
    reason = failure.what();
  } catch (...) {
    reason = "an unknown failure";
  }
  try {
    log.Add(std::string(name) + " failed: " + reason + "; it has ended");
  } catch (...) {
    // The log itself failed (no memory): standard error is all that is left.
    std::fputs("stand_in_player: a thread failed and could not be logged\n", stderr);
  }
}

}  // namespace stand_in
