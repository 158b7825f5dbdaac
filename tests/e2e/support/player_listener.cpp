/*
 * Listens through the player double and paces sends by pumping messages.
 */
#include "support/player_listener.h"

#include "player/player_contract.h"
#include "support/pump.h"

namespace e2e {

PlayerListener::PlayerListener() : TcpPlayer(player::TCP_CONTROL_PORT, CheckWatchedProcesses) {}

bool PlayerListener::SendInPieces(std::string_view bytes, std::size_t piece, DWORD pauseMs) {
  // The last piece may be shorter: 5 bytes by 2 go as 2, 2, 1.
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    if (!Send(bytes.substr(at, piece))) return false;
    PumpFor(pauseMs);
  }
  return true;
}

}  // namespace e2e
