// Failures of the TCP link and their message texts.
#pragma once

#include <stdexcept>
#include <string>

namespace tcplink {

// Every failure of the link; what() is the text the user sees.
class LinkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr char kNotConnected[] = "Not Connected";
inline constexpr char kConnectionClosedGracefully[] = "Connection Closed Gracefully.";
inline constexpr char kAlreadyConnected[] = "Already connected.";
inline constexpr char kCannotAllocateSocket[] = "Cannot allocate socket.";
inline constexpr char kCouldNotBindSocket[] =
    "Could not bind socket. Address and port are already in use.";
inline constexpr char kMaxLineLengthExceeded[] = "Max line length exceeded.";

// "Socket Error # <number>\r\n<text>", the text empty for a number without one.
std::string SocketErrorMessage(int wsaError);

}  // namespace tcplink
