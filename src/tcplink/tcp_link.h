// The TCP link as the main window uses it: its one client object, the reader
// of the current connection and the hand-off of the reader's lines to the log.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "player/player_contract.h"
#include "tcplink/link_front_end.h"
#include "tcplink/log_handoff.h"
#include "tcplink/reader_thread.h"
#include "tcplink/tcp_client.h"

namespace tcplink {

class TcpLink final : private TcpClientObserver {
 public:
  // Made on the GUI thread: lines that arise on it go to `frontEnd` at once,
  // lines from any other thread are posted and the GUI thread woken.
  explicit TcpLink(LinkFrontEnd& frontEnd, std::uint16_t port = player::TCP_CONTROL_PORT);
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
  // The end of the link when the main window closes; a second call does
  // nothing.
  void TCPShutdown();
  // Appends the lines that other threads posted, oldest first.
  void AppendPostedLines();
  // The same, but only when a wake of the GUI thread failed: called by the
  // GUI thread after each message it handles.
  void AppendPostedLinesIfWakeFailed();

 private:
  // The test seam: the tests look at the client object and wait for the
  // reader's end (tests/unit/link_probes.h).
  friend struct TcpLinkProbe;

  // Returns once the current reader (if any) has ended.
  void WaitForReader();
  // The client's events: TCPClientConnected and TCPClientDisconnected.
  void OnConnected() override;
  void OnDisconnected() override;
  // Closes the link from the GUI thread. The reader may post lines the moment
  // the socket goes; its own "Disconnected" comes before them in the log.
  void DisconnectClient();
  // A line that arose on the GUI thread. Lines posted before it go first, so
  // the log keeps the order in which they arose.
  void AddLogLine(std::string_view text);

  LinkFrontEnd& frontEnd_;
  std::uint16_t port_;
  std::thread::id guiThread_;
  LogHandoff handoff_;
  // Where the posted lines stood when the GUI thread last closed the link.
  std::uint64_t disconnectMark_ = 0;
  std::unique_ptr<TcpClient> TCPClient;
  std::unique_ptr<TMyThread> ReaderThread;
};

}  // namespace tcplink
