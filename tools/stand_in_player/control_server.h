// The player's TCP control listener: 127.0.0.1 on the control port, one client
// at a time (later ones wait in the backlog), every received line logged and
// answered. Its own thread owns the sockets and is the only one that sends:
// other threads hand it lines or a close request and wait for them without
// holding its lock. A client that does not read, or never ends its line, is
// dropped, so nothing that it does can hold up the script or the stop.
#pragma once

#include "net/socket.h"
#include "stand_in_player/event_log.h"
#include "stand_in_player/line_framer.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace stand_in {

// Whether a client's end of the connection was a reset, where a receive
// failed with `error` or found the end of the stream (0).
bool EndedInReset(const net::Socket& client, int error);

// Why the control port could not be had, for the log: a port that is taken
// says who most likely holds it and what to do.
std::string ListenFailure(std::uint16_t port, int error);

class ControlServer {
 public:
  // `connectionChanged` is told, on the server's thread, when a client comes
  // (true) and goes (false).
  ControlServer(EventLog& log, std::function<void(bool connected)> connectionChanged);
  ~ControlServer() { Stop(); }
  ControlServer(const ControlServer&) = delete;
  ControlServer& operator=(const ControlServer&) = delete;

  // Listens on 127.0.0.1 at `port` (0: one of the system's choice) and starts
  // serving; false (logged) when the port cannot be had.
  bool Start(std::uint16_t port);
  // The port listened on, 0 before a successful Start.
  std::uint16_t Port() const { return port_; }
  // Ends the connection and the server; returns within the send limit.
  void Stop();

  // Any thread but the server's: one line to the connected client; returns
  // once it went out or the client was dropped.
  void Say(std::string_view text);
  // Any thread but the server's: ends the connection and returns once it is
  // closed.
  void Close();

 private:
  void Run();
  void Serve(net::Socket client);
  // Logs and answers what a receive brought; false when the connection is to
  // end, with `end` saying why.
  bool Answer(const net::Socket& client, const std::vector<Framed>& found, std::string& end);
  // Lines that came after a "bye" in the same receive.
  void LogUnanswered(std::vector<Framed>::const_iterator from,
                     std::vector<Framed>::const_iterator to);
  // The log line for a receive that ended the connection with `error` (0: the
  // end of stream).
  std::string ClientEnd(const net::Socket& client, int error);
  // Sends what other threads asked for; false when the connection is to end.
  bool DoRequests(const net::Socket& client, std::string& end);
  // False (logged) when the line could not go out within the limit.
  bool SendLine(const net::Socket& client, std::string_view text);
  // The connection has ended, or the server's thread: wakes every waiter.
  void EndConnection();

  EventLog& log_;
  std::function<void(bool)> connectionChanged_;
  net::Socket listener_;
  net::Socket wake_;
  std::uint16_t port_ = 0;
  std::thread thread_;

  // Guards what follows; never held while a socket call waits.
  std::mutex mutex_;
  std::condition_variable handled_;
  bool stopping_ = false;
  bool connected_ = false;
  std::deque<std::string> outbox_;
  std::uint64_t linesQueued_ = 0;
  std::uint64_t linesHandled_ = 0;
  bool closeRequested_ = false;
  std::uint64_t connectionsEnded_ = 0;
};

}  // namespace stand_in
