// What the bench and its peer program agree on.
#pragma once

#include <cstdint>
#include <string_view>

namespace qxbench {

inline constexpr char kMinimalWindowCaption[] = "Quillomarex Bench Minimal Window";
// The bare echo's port, beside the player's 4769.
inline constexpr std::uint16_t kEchoPort = 4770;
// The line the echo sends back, each time whole.
inline constexpr std::string_view kEchoLine = "Echo line\r\n";

}  // namespace qxbench
