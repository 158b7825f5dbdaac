// The player's side of the TCP control link for an end-to-end test: the
// player double on the player's port, whose every wait fails at once when the
// program under test ends.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string_view>

#include "player_double/tcp_peer.h"

namespace e2e {

class PlayerListener : public playerdouble::TcpPlayer {
 public:
  // Listens on 127.0.0.1 at the player's control port.
  PlayerListener();

  // One send per `piece` bytes, handling this thread's messages for a pause
  // after each, so that the client receives the pieces apart.
  bool SendInPieces(std::string_view bytes, std::size_t piece, DWORD pauseMs = 30);
};

}  // namespace e2e
