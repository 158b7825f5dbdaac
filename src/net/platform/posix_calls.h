// What the POSIX side of the socket layer shares: errno as a WinSock error
// number, and calls repeated when a signal interrupts them.
#pragma once

#include <cerrno>
#include <utility>

#include "net/socket_errors.h"

namespace net::posix {

// errno values and the WinSock numbers that stand for the same failure.
inline constexpr std::pair<int, int> kWinSockErrors[] = {
    {EINTR, wsa::kInterrupted},
    {EBADF, wsa::kBadFileNumber},
    {EACCES, wsa::kAccessDenied},
    {EFAULT, wsa::kBadAddress},
    {EINVAL, wsa::kInvalidArgument},
    {EMFILE, wsa::kTooManyOpenFiles},
    {EWOULDBLOCK, wsa::kWouldBlock},
    {EAGAIN, wsa::kWouldBlock},
    {EINPROGRESS, wsa::kInProgress},
    {EALREADY, wsa::kAlreadyInProgress},
    {ENOTSOCK, wsa::kNotASocket},
    {EDESTADDRREQ, wsa::kDestinationRequired},
    {EMSGSIZE, wsa::kMessageTooLong},
    {EPROTOTYPE, wsa::kProtocolWrongType},
    {ENOPROTOOPT, wsa::kBadProtocolOption},
    {EPROTONOSUPPORT, wsa::kProtocolNotSupported},
    {ESOCKTNOSUPPORT, wsa::kSocketTypeNotSupported},
    {EOPNOTSUPP, wsa::kOperationNotSupported},
    {EPFNOSUPPORT, wsa::kProtocolFamilyNotSupported},
    {EAFNOSUPPORT, wsa::kAddressFamilyNotSupported},
    {EADDRINUSE, wsa::kAddressInUse},
    {EADDRNOTAVAIL, wsa::kAddressNotAvailable},
    {ENETDOWN, wsa::kNetworkDown},
    {ENETUNREACH, wsa::kNetworkUnreachable},
    {ENETRESET, wsa::kNetworkReset},
    {ECONNABORTED, wsa::kConnectionAborted},
    {ECONNRESET, wsa::kConnectionReset},
    {ENOBUFS, wsa::kNoBufferSpace},
    {EISCONN, wsa::kAlreadyConnected},
    {ENOTCONN, wsa::kNotConnected},
    {ESHUTDOWN, wsa::kShutDown},
    {EPIPE, wsa::kShutDown},
    {ETOOMANYREFS, wsa::kTooManyReferences},
    {ETIMEDOUT, wsa::kTimedOut},
    {ECONNREFUSED, wsa::kConnectionRefused},
    {ELOOP, wsa::kSymbolicLinkLoop},
    {ENAMETOOLONG, wsa::kNameTooLong},
    {EHOSTDOWN, wsa::kHostDown},
    {EHOSTUNREACH, wsa::kHostUnreachable},
    {ENOTEMPTY, wsa::kNotEmpty},
};

// An errno without a WinSock counterpart is passed on as it is; the message
// then shows its number without a text.
inline int WinSockError(int error) {
  for (const auto& [posix, winsock] : kWinSockErrors) {
    if (posix == error) return winsock;
  }
  return error;
}

inline int LastError() { return WinSockError(errno); }

// A signal that reaches the thread while it blocks in a call ends the call
// with EINTR unless its handler asked for a restart. The link does not own the
// process's signal handlers, so it repeats such calls itself.
template <typename Call>
auto Uninterrupted(Call call) {
  for (;;) {
    const auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

}  // namespace net::posix
