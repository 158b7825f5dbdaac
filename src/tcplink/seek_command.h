// The text of the seek command that the track bar sends.
#pragma once

#include <string>

namespace tcplink {

// The player's seek prefix followed by the position in decimal.
std::string SeekCommand(int position);

}  // namespace tcplink
