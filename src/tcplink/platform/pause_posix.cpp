/*
 * Blocks the calling thread through the standard library; zero returns without sleeping.
 */
#include <chrono>
#include <thread>

#include "tcplink/pause.h"

namespace tcplink {

void Pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace tcplink
