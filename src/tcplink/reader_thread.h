// The reader: takes the player's lines off the link and posts them for the
// log, until the link leaves Open or a stop is requested.
#pragma once

#include <atomic>
#include <thread>

#include "tcplink/log_handoff.h"
#include "tcplink/tcp_client.h"

namespace tcplink {

class TMyThread {
 public:
  // Created suspended: the thread starts with Resume. It reads `client` and
  // posts its lines to `log`.
  TMyThread(TcpClient& client, LogHandoff& log);
  // Waits for the end of a started reader.
  ~TMyThread();
  TMyThread(const TMyThread&) = delete;
  TMyThread& operator=(const TMyThread&) = delete;

  void Resume();
  // The stop request: a read that fails afterwards is neither reported nor
  // followed by a Disconnect.
  void Terminate();
  bool Terminated() const;
  // Returns once the reader has ended; safe after the end, and before a start.
  // Called from one thread only.
  void WaitFor();

 private:
  // The thread's entry: the body, with nothing let out of it.
  void Run() noexcept;
  void Execute();
  // Reports a failed read and closes the link, unless a stop was requested.
  void EndAfterFailedRead();

  TcpClient& client_;
  LogHandoff& log_;
  std::atomic<bool> terminated_{false};
  bool started_ = false;
  std::thread thread_;
};

}  // namespace tcplink
