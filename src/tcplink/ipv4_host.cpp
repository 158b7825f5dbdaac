/*
 * Parses a host text by consuming its view from the front, part by part, so anything left over at
 * the end makes it invalid.
 */
#include "tcplink/ipv4_host.h"

#include <algorithm>
#include <cctype>

#include "net/socket.h"

namespace tcplink {
namespace {

bool IsLocalhost(std::string_view host) {
  constexpr std::string_view kName = "localhost";
  return std::equal(host.begin(), host.end(), kName.begin(), kName.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

}  // namespace

std::optional<std::uint32_t> Ipv4Address(std::string_view host) {
  if (IsLocalhost(host)) return net::kLoopback;
  std::uint32_t address = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (host.empty() || host.front() != '.') return std::nullopt;
      host.remove_prefix(1);
    }
    std::size_t digits = 0;
    std::uint32_t value = 0;
    // Three digits at most keep the value below 1000; a fourth stays in `host` and fails the next
    // dot test or the final empty test. Leading zeros still read as decimal: "010" is 10.
    while (digits < host.size() && digits < 3 &&
           std::isdigit(static_cast<unsigned char>(host[digits]))) {
      value = value * 10 + static_cast<std::uint32_t>(host[digits] - '0');
      ++digits;
    }
    if (digits == 0 || value > 255) return std::nullopt;
    host.remove_prefix(digits);
    address = address << 8 | value;
  }
  if (!host.empty()) return std::nullopt;
  return address;
}

}  // namespace tcplink
