// The player's TCP control listener: 127.0.0.1 on the control port, one client
// at a time (later ones wait in the backlog), every received line logged and
// answered. Its own thread owns the sockets; other threads may speak on the
// connection or ask for its end.
#pragma once

#include "event_log.h"
#include "player_state.h"
#include "winsock_handles.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

namespace stand_in {

class ControlServer {
 public:
  ControlServer(EventLog& log, PlayerState& state) : log_(log), state_(state) {}
  ~ControlServer() { Stop(); }
  ControlServer(const ControlServer&) = delete;
  ControlServer& operator=(const ControlServer&) = delete;

  // Listens and starts serving; false (logged) when the port cannot be had.
  bool Start();
  void Stop();

  // Any thread: one line to the connected client.
  void Say(std::string_view text);
  // Any thread but the server's: ends the connection and returns once it is
  // closed.
  void Close();

 private:
  void Run();
  void Serve(UniqueSocket client);
  // With mutex_ held.
  void SendLine(std::string_view text);

  EventLog& log_;
  PlayerState& state_;
  UniqueSocket listener_;
  std::thread thread_;
  std::atomic<bool> stop_{false};

  std::mutex mutex_;
  std::condition_variable closed_;
  UniqueSocket client_;
  bool close_requested_ = false;
};

}  // namespace stand_in
