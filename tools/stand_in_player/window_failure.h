// What a failed window-side call (a notification sent or posted to the
// client, an atom added) means, for the log: "error 1400" alone tells a
// client writer nothing, "window gone" tells the cause.
#pragma once

#include <cstdint>
#include <string>

namespace stand_in {

// "error N", with a short explanation in parentheses where N is one that a
// client writer meets.
std::string WindowFailure(std::uint32_t error);

}  // namespace stand_in
