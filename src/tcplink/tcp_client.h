// The program's TCP client object: one connection at a time to the player,
// carrying lines of 8-bit text ended by CR LF in both directions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "net/socket.h"
#include "player/player_contract.h"
#include "tcplink/link_error.h"
#include "tcplink/link_state.h"
#include "tcplink/orderly_close.h"
#include "tcplink/receive_buffer.h"

namespace tcplink {

// Hears the client's events, on the thread that caused them.
class TcpClientObserver {
 public:
  // Raised inside every successful Connect.
  virtual void OnConnected() = 0;
  // Raised by every Disconnect, and by a read that finds the player's
  // orderly close.
  virtual void OnDisconnected() = 0;

 protected:
  ~TcpClientObserver() = default;
};

// Longest received line in bytes, without its CR LF.
inline constexpr int MaxLineLength = static_cast<int>(player::kMaxPlayerLineBytes);
// Largest single receive from the socket.
inline constexpr std::size_t RecvBufferSize = 32768;
// Longest a line's write waits for a player that does not take its bytes.
// A player on this machine that reads takes a line at once: a write waits
// only when the player has left the system's buffers (hundreds of kilobytes)
// unread, so it has stopped reading. The write runs on the GUI thread, and
// Windows shows a window that has not answered for five seconds as "Not
// Responding": the limit stays below that.
inline constexpr int SendLimitMs = 3000;

// Used from two threads: the GUI thread and the reader. One lock covers the
// state and the receive buffer, and a read never holds it while it waits for
// data. Events are raised on the calling thread, never under the lock.
class TcpClient {
 public:
  TcpClient();
  // Ends any connection in order (orderly_close.h), waiting for the player
  // at most FinalCloseWaitMs; raises no event.
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  // Where the next Connect goes and who hears the events (none: nobody).
  // "localhost" in any letter case is 127.0.0.1 without a lookup; a dotted
  // IPv4 literal is accepted too. No other name is looked up: it fails the
  // connect with socket error 11001. Set while no other thread uses the
  // client.
  void Configure(std::string host, std::uint16_t port, TcpClientObserver* observer);

  // From Idle or Dropped: discards any buffered bytes, opens and binds a
  // socket and connects it; on success the link is Open and OnConnected is
  // raised before the return. On failure the link is Dropped and no event
  // is raised. From Open it fails with "Already connected.".
  // A plain blocking connect: only the system's own connect timeout applies.
  void Connect();

  // True exactly in Open; it never touches the socket.
  bool Connected() const;

  // Ends the connection in order (when Open): our direction first, so that
  // the player reads every line sent before its end of stream, then the
  // socket closes once the player's lines are read and dropped
  // (orderly_close.h); the caller never waits for the player. Leaves the link
  // Idle and raises OnDisconnected, whatever the state. Never fails. A read
  // that waits on the other thread wakes and fails with "Not Connected".
  void Disconnect();

  // The next line without its CR LF. It waits for data in slices of
  // `timeoutMs` (negative: one wait without limit), looking at the link's
  // state between slices, so it returns only with a line or a failure.
  // maxLength -1 stands for MaxLineLength.
  std::string ReadLn(int timeoutMs = 100, int maxLength = -1);

  // Sends text + CR LF, handed to the network in one buffer. Fails with
  // "Not Connected" when Idle and "Connection Closed Gracefully." when
  // Dropped; a send that fails with 10053, 10054 or 10058 closes the socket
  // (Dropped, no event). A line that is not taken whole within SendLimitMs
  // fails with socket error 10060 and the link stays Open, as after any other
  // failed send: what went out stays sent, the rest of the line is dropped.
  void WriteLn(std::string_view text);

 private:
  // The test seam: the tests read the state, whether a read waits for data
  // and the port (tests/unit/link_probes.h); the program asks none of them.
  friend struct TcpClientProbe;

  enum class ReadEnd { EndOfStream, Failed };

  // Lock held. Ends our direction of the socket and hands it to closing_; a
  // read that waits on it is woken and lets go of it as it leaves the wait.
  void ReleaseSocket();
  // Lock held by `lock`; the socket ended while `ReadLn` waited for a line.
  std::string EndRead(std::unique_lock<std::mutex>& lock, ReadEnd end, int error);
  void RaiseConnected() const;
  void RaiseDisconnected() const;

  std::string host_ = "localhost";
  std::uint16_t port_ = player::TCP_CONTROL_PORT;
  TcpClientObserver* observer_ = nullptr;

  // Declared before the socket: it outlives it, so the end of the client can
  // hand it over.
  OrderlyClose closing_;
  mutable std::mutex mutex_;
  LinkState state_ = LinkState::Idle;
  std::shared_ptr<net::Socket> socket_;
  ReceiveBuffer buffer_;
  // Made by the first connect and kept for the client's life.
  net::Socket wake_;
  int waitingReads_ = 0;  // ReadLn calls that wait for data now
};

}  // namespace tcplink
