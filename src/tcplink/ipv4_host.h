// The link's host name rule: no name lookups.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tcplink {

// "localhost" in any letter case is 127.0.0.1; a dotted IPv4 literal
// (four decimal parts of 0 to 255) is itself. Anything else has no address.
// The result is in host byte order.
std::optional<std::uint32_t> Ipv4Address(std::string_view host);

}  // namespace tcplink
