// The player's side of a connection: listening on the loopback, accepting,
// the ends of a connection, a send that gives up or waits early, and a close
// that resets.
// The stand-in player, the player double, the tests and the benchmark use it;
// the program never includes it (its link only connects: socket.h).
#pragma once

#include <cstdint>

#include "net/socket.h"

namespace net {

// A listening socket on 127.0.0.1 at `port` (0: the system picks one).
struct Listening {
  SocketHandle socket = kNoSocket;
  int error = 0;
};
Listening ListenOnLoopback(std::uint16_t port);
// The next waiting connection, or kNoSocket.
SocketHandle AcceptConnection(SocketHandle listener);
// The local port a socket is bound to, 0 when it cannot be read.
std::uint16_t LocalPort(SocketHandle socket);
// The port of the peer of a connected socket, 0 when it cannot be read.
std::uint16_t PeerPort(SocketHandle socket);
// The IPv4 address (host byte order) of the peer of a connected socket, 0 when
// it cannot be read.
std::uint32_t PeerAddress(SocketHandle socket);

// From now on a Send that cannot move its bytes within `timeoutMs` fails
// (WinSock 10060, or 10035 where the system reports it so) instead of
// waiting for a peer that does not read; 0 waits without limit. Returns the
// error number, 0 on success. After such a failure the connection is only
// fit to be closed.
int SetSendTimeout(SocketHandle socket, int timeoutMs);

// How many bytes the system keeps for a peer that does not read yet before a
// send waits; a size set here is kept as it is, where the system would grow
// its own. Returns the error number, 0 on success.
int SetSendBufferSize(SocketHandle socket, int bytes);

// The next close resets the connection instead of ending it in order.
void ResetOnClose(SocketHandle socket);

}  // namespace net
