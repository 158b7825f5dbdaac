// The player's side of the TCP control link, played by the test: a listener
// on 127.0.0.1 at the player's port and the connection it accepted. It can
// misbehave on purpose: split its writes, close half or all of the
// connection or reset it at any moment, flood the link, stop reading.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

#include "net/socket.h"

namespace e2e {

class PlayerListener {
 public:
  // Listens on 127.0.0.1 at the player's control port.
  PlayerListener();
  // Ends the connection (if any) in order, then stops listening.
  ~PlayerListener() { Close(); }
  PlayerListener(const PlayerListener&) = delete;
  PlayerListener& operator=(const PlayerListener&) = delete;

  // Takes the next waiting connection, closing the one before; false when
  // none came in time.
  bool Accept(int timeoutMs = 10000);
  // Every byte, in as many sends as it takes; false when the connection
  // failed first (the client closed it meanwhile).
  bool Send(std::string_view bytes);
  // As Send, but gives up (false) once `stop` is set while the client does
  // not take the bytes.
  bool SendUnless(std::string_view bytes, const std::atomic<bool>& stop);
  // One send per `piece` bytes with a pause after each, so that the client
  // receives the pieces apart.
  bool SendInPieces(std::string_view bytes, std::size_t piece, DWORD pauseMs = 30);
  // Whatever arrives within the time, up to `count` bytes (fewer at the end
  // of the stream or when the time is up).
  std::string Receive(std::size_t count, int timeoutMs = 5000);
  // Everything up to the client's end of stream; true when the end came in time.
  bool ReceiveUntilEnd(std::string& received, int timeoutMs = 5000);
  // Ends sending in order and goes on receiving.
  void HalfClose();
  // Ends the accepted connection in order.
  void Close();
  // Ends the connection with a reset (SO_LINGER 0). Under Wine the reset
  // goes out as an orderly end of stream.
  void Reset();

 private:
  net::Socket listener_;
  net::Socket connection_;
};

}  // namespace e2e
