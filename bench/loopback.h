// The bench's side of loopback TCP, over the program's socket layer: the
// player's end of the control link and the bare echo that the link's latency
// is compared with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "net/socket.h"

namespace qxbench {

// A listening socket on 127.0.0.1:`port`; throws when the port is taken.
net::Socket Listen(std::uint16_t port);
// The next connection, or no socket after `timeoutMs`.
net::Socket Accept(const net::Socket& listener, int timeoutMs);
// Throws when nobody listens.
net::Socket Connect(std::uint16_t port);
bool SendAll(const net::Socket& socket, std::string_view bytes);
// Reads up to and including the next LF; false when the link ends first.
bool ReceiveLine(const net::Socket& socket, std::string& line);

}  // namespace qxbench
