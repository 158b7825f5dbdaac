// The TCP link as the main window uses it: its one client object, the reader
// of the current connection and the hand-off of the reader's lines to the log.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "player/player_contract.h"
#include "tcplink/log_handoff.h"
#include "tcplink/reader_thread.h"
#include "tcplink/tcp_client.h"

namespace tcplink {

class TcpLink {
 public:
  // Constructed on the GUI thread: lines that arise on it are logged at once,
  // lines from any other thread are posted. `wake` asks the GUI thread to call
  // AppendPostedLines soon; it must not wait for that thread.
  TcpLink(std::function<void(const std::string&)> addLogLine, std::function<void()> wake,
          std::uint16_t port = player::TCP_CONTROL_PORT);
  ~TcpLink();
  TcpLink(const TcpLink&) = delete;
  TcpLink& operator=(const TcpLink&) = delete;

  void TCPConnectButtonClick();
  void TCPDisconnectButtonClick();
  // The end of the link when the main window closes; a second call does
  // nothing.
  void TCPShutdown();
  void AppendPostedLines();
  // A command line. Fails with "Not Connected" before the first connect.
  void WriteLn(std::string_view text);

  std::unique_ptr<TcpClient> TCPClient;  // absent until the first connect
  std::unique_ptr<TMyThread> ReaderThread;

 private:
  void TCPClientConnected();
  void TCPClientDisconnected();
  // Lines posted earlier go first, so the log keeps the order in which they arose.
  void LogLine(const std::string& text);

  std::function<void(const std::string&)> addLogLine_;
  std::uint16_t port_;
  std::thread::id guiThread_;
  LogHandoff handoff_;
};

}  // namespace tcplink
