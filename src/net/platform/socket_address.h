// IPv4 socket addresses, built alike for Winsock and POSIX sockets.
#pragma once

#ifdef _WIN32
#include <winsock2.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#endif

#include <cstdint>

namespace net {

// `ipv4` and `port` in host byte order.
inline sockaddr_in Ipv4SocketAddress(std::uint32_t ipv4, std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(ipv4);
  address.sin_port = htons(port);
  return address;
}

}  // namespace net
