// The player's side of the TCP control link, played by the test: a listener
// on 127.0.0.1 at the player's port and the connection it accepted.
#pragma once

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
  void Send(std::string_view bytes);
  // Whatever arrives within the time, up to `count` bytes (fewer at the end
  // of the stream or when the time is up).
  std::string Receive(std::size_t count, int timeoutMs = 5000);
  // Everything up to the client's end of stream; true when the end came in time.
  bool ReceiveUntilEnd(std::string& received, int timeoutMs = 5000);
  // Ends the accepted connection in order.
  void Close();

 private:
  net::Socket listener_;
  net::Socket connection_;
};

}  // namespace e2e
