/*
 * Turns a WinSock error number into the text that a LinkError carries: a first line with the
 * number, then a description found by a linear search of a constant table. The search keeps no
 * state between calls, so it needs no lock and works the same whether or not the caller holds the
 * client's. A number without an entry is not a failure; its text just ends after the first line.
 */
#include <string_view>

#include "net/socket_errors.h"
#include "tcplink/link_error.h"

namespace tcplink {
namespace {

struct ErrorText {
  int number;
  // Views a string literal, which lives as long as the program, so the table owns no memory.
  std::string_view text;
};

// The texts are shown to the user exactly as written here, odd blank and
// missing full stop included.
constexpr ErrorText kErrorTexts[] = {
    {net::wsa::kInterrupted, "Interrupted system call."},
    {net::wsa::kBadFileNumber, "Bad file number."},
    {net::wsa::kAccessDenied, "Access denied."},
    {net::wsa::kBadAddress, "Bad address."},
    {net::wsa::kInvalidArgument, "Invalid argument."},
    {net::wsa::kTooManyOpenFiles, "Too many open files."},
    {net::wsa::kWouldBlock, "Operation would block. "},
    {net::wsa::kInProgress, "Operation now in progress."},
    {net::wsa::kAlreadyInProgress, "Operation already in progress."},
    {net::wsa::kNotASocket, "Socket operation on non-socket."},
    {net::wsa::kDestinationRequired, "Destination address required."},
    {net::wsa::kMessageTooLong, "Message too long."},
    {net::wsa::kProtocolWrongType, "Protocol wrong type for socket."},
    {net::wsa::kBadProtocolOption, "Bad protocol option."},
    {net::wsa::kProtocolNotSupported, "Protocol not supported."},
    {net::wsa::kSocketTypeNotSupported, "Socket type not supported."},
    {net::wsa::kOperationNotSupported, "Operation not supported on socket."},
    {net::wsa::kProtocolFamilyNotSupported, "Protocol family not supported."},
    {net::wsa::kAddressFamilyNotSupported, "Address family not supported by protocol family."},
    {net::wsa::kAddressInUse, "Address already in use."},
    {net::wsa::kAddressNotAvailable, "Cannot assign requested address."},
    {net::wsa::kNetworkDown, "Network is down."},
    {net::wsa::kNetworkUnreachable, "Network is unreachable."},
    {net::wsa::kNetworkReset, "Net dropped connection or reset."},
    {net::wsa::kConnectionAborted, "Software caused connection abort."},
    {net::wsa::kConnectionReset, "Connection reset by peer."},
    {net::wsa::kNoBufferSpace, "No buffer space available."},
    {net::wsa::kAlreadyConnected, "Socket is already connected."},
    {net::wsa::kNotConnected, "Socket is not connected."},
    {net::wsa::kShutDown, "Cannot send or receive after socket is closed."},
    {net::wsa::kTooManyReferences, "Too many references, cannot splice."},
    {net::wsa::kTimedOut, "Connection timed out."},
    {net::wsa::kConnectionRefused, "Connection refused."},
    {net::wsa::kSymbolicLinkLoop, "Too many levels of symbolic links."},
    {net::wsa::kNameTooLong, "File name too long."},
    {net::wsa::kHostDown, "Host is down."},
    {net::wsa::kHostUnreachable, "No route to host."},
    {net::wsa::kNotEmpty, "Directory not empty"},
};

}  // namespace

std::string SocketErrorMessage(int wsaError) {
  // The number goes in before the search, so an unlisted error can still be told apart. 10060
  // gives "Socket Error # 10060", CR LF and "Connection timed out."; 11001, raised for a host name
  // that is not accepted, gives only its first line with the CR LF.
  std::string message = "Socket Error # " + std::to_string(wsaError) + "\r\n";
  for (const ErrorText& entry : kErrorTexts) {
    if (entry.number == wsaError) {
      message += entry.text;
      // The first match wins, so a second entry with the same number would never be shown.
      break;
    }
  }
  return message;
}

}  // namespace tcplink
