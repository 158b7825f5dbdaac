// What the platforms' files of the socket layer share: a socket as the
// system's own handle, and IPv4 socket addresses, built alike for Winsock
// and POSIX sockets.
#pragma once

#ifdef _WIN32
#include <winsock2.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#endif

#include <cstdint>

#include "net/socket.h"

namespace net {

#ifdef _WIN32
inline SOCKET Native(SocketHandle socket) { return static_cast<SOCKET>(socket); }
#else
inline int Native(SocketHandle socket) { return static_cast<int>(socket); }
#endif

// `ipv4` and `port` in host byte order.
inline sockaddr_in Ipv4SocketAddress(std::uint32_t ipv4, std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(ipv4);
  address.sin_port = htons(port);
  return address;
}

}  // namespace net
