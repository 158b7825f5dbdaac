/*
 * Blocks the calling thread through Sleep, which takes unsigned milliseconds.
 */
#include <windows.h>

#include "tcplink/pause.h"

namespace tcplink {

void Pause(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

}  // namespace tcplink
