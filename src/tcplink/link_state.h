// The states in which the program sees its TCP link.
#pragma once

namespace tcplink {

enum class LinkState {
  Idle,     // no socket: a fresh client, or after Disconnect
  Open,     // connected to the player
  Dropped,  // the socket was closed without Disconnect and is not yet released
};

}  // namespace tcplink
