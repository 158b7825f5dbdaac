// Every thread of the stand-in starts through here: a failure that escapes
// the thread's work is reported in the event log and ends that thread only,
// never the program.
#pragma once

#include "stand_in_player/event_log.h"

#include <functional>
#include <string_view>

namespace stand_in {

// Runs `work`; a failure that escapes it is logged as "<name> failed: ...".
void RunGuarded(EventLog& log, std::string_view name, const std::function<void()>& work) noexcept;

}  // namespace stand_in
