// A player on the TCP control port that misbehaves on purpose: it splits its
// writes, closes half or all of the connection or resets it at any moment,
// floods the link, and may stop reading.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace e2e {

class HostilePlayer {
 public:
  // Listens on 127.0.0.1 at the player's control port. `receiveBuffer` > 0
  // shrinks the accepted connections' receive buffer, so that a player that
  // stops reading makes the client's sends wait sooner.
  explicit HostilePlayer(int receiveBuffer = 0);
  // Closes the connection (if any) and the listener.
  ~HostilePlayer();
  HostilePlayer(const HostilePlayer&) = delete;
  HostilePlayer& operator=(const HostilePlayer&) = delete;

  // Takes the next connection, closing the one before; false when none came
  // in time.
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
  // Whatever arrives within the time, up to `count` bytes.
  std::string Receive(std::size_t count, int timeoutMs = 5000);
  // Everything up to the client's end of stream; true when the end came in time.
  bool ReceiveUntilEnd(std::string& received, int timeoutMs = 5000);
  // Ends sending in order and goes on receiving.
  void HalfClose();
  // Ends the connection in order.
  void Close();
  // Ends the connection with a reset (SO_LINGER 0). Under Wine the reset
  // goes out as an orderly end of stream.
  void Reset();

 private:
  SOCKET listener_ = INVALID_SOCKET;
  SOCKET connection_ = INVALID_SOCKET;
};

}  // namespace e2e
