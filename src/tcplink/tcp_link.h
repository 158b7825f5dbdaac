// The TCP link as the main window uses it: its one client object and the
// reader of the current connection. Its lines reach the log through the
// hand-off (log_handoff.h), which keeps them in order.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <thread>

#include "player/player_contract.h"
#include "tcplink/log_handoff.h"
#include "tcplink/reader_thread.h"
#include "tcplink/tcp_client.h"

namespace tcplink {

class TcpLink final : private TcpClientObserver {
 public:
  // Made on the GUI thread, which alone calls its operations below. Its
  // lines go to `log`, which must outlive it.
  explicit TcpLink(LogHandoff& log, std::uint16_t port = player::TCP_CONTROL_PORT);
  ~TcpLink();
  TcpLink(const TcpLink&) = delete;
  TcpLink& operator=(const TcpLink&) = delete;

  // Opens the link, closing an open one first and waiting for its reader;
  // a failure is logged, not raised.
  void Connect();
  // Closes the link if it is open; does not wait for the reader.
  void Disconnect();
  // One command line. Fails with "Not Connected" before the first connect.
  void Send(std::string_view text);
  // The end of the link when the main window closes: the reader is asked to
  // stop, the link closed, the reader awaited and its lines appended, and
  // the client object released. A second call does nothing.
  void TCPShutdown();

 private:
  // The test seam: the tests look at the client object and wait for the
  // reader's end (tests/unit/link_probes.h).
  friend struct TcpLinkProbe;

  // The client's events: TCPClientConnected and TCPClientDisconnected.
  void OnConnected() override;
  void OnDisconnected() override;
  // Closes the link from the GUI thread, with the mark of rule 2
  // (log_handoff.h) for the "Disconnected" that the close raises.
  void DisconnectClient();
  // Returns once the current reader (if any) has ended.
  void WaitForReader();

  LogHandoff& log_;
  std::uint16_t port_;
  std::thread::id guiThread_;
  // Where the posted lines stood when the GUI thread last closed the link.
  std::uint64_t disconnectMark_ = 0;
  std::unique_ptr<TcpClient> TCPClient;
  std::unique_ptr<TMyThread> ReaderThread;
};

}  // namespace tcplink
