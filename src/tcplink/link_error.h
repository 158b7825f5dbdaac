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

// WinSock error numbers that the link treats specially; POSIX errors are
// mapped onto the same numbers by the socket layer.
inline constexpr int kAddressInUse = 10048;
inline constexpr int kConnectionAborted = 10053;
inline constexpr int kConnectionReset = 10054;
inline constexpr int kSocketShutDown = 10058;
inline constexpr int kHostNotFound = 11001;

// "Socket Error # <number>\r\n<text>", the text empty for a number without one.
std::string SocketErrorMessage(int wsaError);

}  // namespace tcplink
