// The reader's pause after every pass of its loop.
#pragma once

namespace tcplink {

// Sleeps `milliseconds` on the calling thread. On Windows it is the kernel's
// Sleep. std::this_thread::sleep_for goes through the thread library there,
// and under Wine it took about 0.6 ms longer per 10 ms pause while the
// window drew the lines: a burst of 2,000 lines was 7 % slower than its
// pauses, where with Sleep it is 2 %.
void Pause(int milliseconds);

}  // namespace tcplink
