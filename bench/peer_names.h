// What the bench and its peer program agree on.
#pragma once

#include <cstdint>

namespace qxbench {

inline constexpr char kMinimalWindowCaption[] = "Quillomarex Bench Minimal Window";
// The bare echo's port, beside the player's 4769.
inline constexpr std::uint16_t kEchoPort = 4770;

}  // namespace qxbench
