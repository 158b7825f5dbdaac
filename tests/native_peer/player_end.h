// The player's end of one TCP connection, on Linux, seen as the kernel sees
// it: whether the client ended the connection in order or reset it.
//
// A Winsock peer cannot tell the two apart under Wine, where a reset reads as
// an orderly end of stream; a native peer can. After the client's end of
// stream this end stays open and passive, as a player that has not noticed
// the end yet: a reset then moves it from CLOSE_WAIT to CLOSE.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nativepeer {

// A listening socket on 127.0.0.1 at `port`, or -1.
int ListenOnLoopback(std::uint16_t port);
// The next connection within `timeoutMs`, or -1.
int Accept(int listener, int timeoutMs);

// `count` lines of the player's, about 100 bytes each with their CR LF.
std::string Burst(int count);

class PlayerEnd {
 public:
  // Takes over a connected socket.
  explicit PlayerEnd(int socket) : socket_(socket) {}
  ~PlayerEnd();
  PlayerEnd(const PlayerEnd&) = delete;
  PlayerEnd& operator=(const PlayerEnd&) = delete;

  // Every byte, within a time limit; false when they did not all go out.
  bool Send(std::string_view bytes);
  // True once the client's system has acknowledged every byte sent: they
  // wait in its receive queue.
  bool AllTaken(int timeoutMs);
  // Everything up to the client's end of stream; nothing on a failure or when
  // nothing came for `timeoutMs`.
  std::optional<std::string> ReceiveToEnd(int timeoutMs);
  // After the client's end of stream: true when the client resets the
  // connection within `forMs`.
  bool ResetWithin(int forMs) const;

 private:
  int socket_;
};

}  // namespace nativepeer
