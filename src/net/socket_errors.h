// WinSock's error numbers: what every failure of the socket layer reports, on
// every system (socket.h). Named here once; the texts that the user sees for
// them are the link's (tcplink/socket_error_message.cpp).
#pragma once

namespace net::wsa {

// Names the values that IoResult::error, WaitResult::error and the int results of socket.h carry,
// as compile-time constants without state or logic. Success is 0 and has no name here. Callers
// compare against them to choose a case, as DropArrived in orderly_close.cpp does to tell an empty
// receive queue from a failure.
inline constexpr int kInterrupted = 10004;
inline constexpr int kBadFileNumber = 10009;
inline constexpr int kAccessDenied = 10013;
inline constexpr int kBadAddress = 10014;
inline constexpr int kInvalidArgument = 10022;
inline constexpr int kTooManyOpenFiles = 10024;
// Not a broken connection: a non-blocking socket had nothing to read, or no room to send, at that
// moment. DropArrived takes it as a stream that is still open.
inline constexpr int kWouldBlock = 10035;
inline constexpr int kInProgress = 10036;
inline constexpr int kAlreadyInProgress = 10037;
inline constexpr int kNotASocket = 10038;
inline constexpr int kDestinationRequired = 10039;
inline constexpr int kMessageTooLong = 10040;
inline constexpr int kProtocolWrongType = 10041;
inline constexpr int kBadProtocolOption = 10042;
inline constexpr int kProtocolNotSupported = 10043;
inline constexpr int kSocketTypeNotSupported = 10044;
inline constexpr int kOperationNotSupported = 10045;
inline constexpr int kProtocolFamilyNotSupported = 10046;
inline constexpr int kAddressFamilyNotSupported = 10047;
inline constexpr int kAddressInUse = 10048;
inline constexpr int kAddressNotAvailable = 10049;
inline constexpr int kNetworkDown = 10050;
inline constexpr int kNetworkUnreachable = 10051;
inline constexpr int kNetworkReset = 10052;
inline constexpr int kConnectionAborted = 10053;
inline constexpr int kConnectionReset = 10054;
inline constexpr int kNoBufferSpace = 10055;
// The link's message texts kAlreadyConnected and kNotConnected share their names with these two
// numbers; the wsa namespace keeps them apart.
inline constexpr int kAlreadyConnected = 10056;
inline constexpr int kNotConnected = 10057;
inline constexpr int kShutDown = 10058;
inline constexpr int kTooManyReferences = 10059;
inline constexpr int kTimedOut = 10060;
inline constexpr int kConnectionRefused = 10061;
inline constexpr int kSymbolicLinkLoop = 10062;
inline constexpr int kNameTooLong = 10063;
inline constexpr int kHostDown = 10064;
inline constexpr int kHostUnreachable = 10065;
inline constexpr int kNotEmpty = 10066;
inline constexpr int kHostNotFound = 11001;

}  // namespace net::wsa
