/*
 * Appends the position unchecked, so a negative one keeps its sign.
 */
#include "tcplink/seek_command.h"

#include "player/player_contract.h"

namespace tcplink {

std::string SeekCommand(int position) {
  return player::SEEK_COMMAND_PREFIX + std::to_string(position);
}

}  // namespace tcplink
