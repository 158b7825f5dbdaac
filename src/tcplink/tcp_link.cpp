#include "tcplink/tcp_link.h"

#include <exception>

namespace tcplink {
namespace {

constexpr char kConnected[] = "Connected";
constexpr char kDisconnected[] = "Disconnected";

}  // namespace

TcpLink::TcpLink(LogHandoff& log, std::uint16_t port)
    : log_(log), port_(port), guiThread_(std::this_thread::get_id()) {}

TcpLink::~TcpLink() { TCPShutdown(); }

void TcpLink::Connect() {
  if (!TCPClient) TCPClient = std::make_unique<TcpClient>();
  if (TCPClient->Connected()) DisconnectClient();
  // The old reader must not read the new connection.
  WaitForReader();
  log_.AppendPostedLines();

  TCPClient->Configure("localhost", port_, this);
  try {
    TCPClient->Connect();
  } catch (const std::exception& error) {
    log_.AddLogLine(error.what());
  }

  if (TCPClient->Connected()) {
    ReaderThread = std::make_unique<TMyThread>(*TCPClient, log_);
    ReaderThread->Resume();
  }
}

void TcpLink::Disconnect() {
  if (TCPClient && TCPClient->Connected()) DisconnectClient();
}

void TcpLink::DisconnectClient() {
  disconnectMark_ = log_.PostedSoFar();
  TCPClient->Disconnect();
}

void TcpLink::Send(std::string_view text) {
  if (!TCPClient) throw LinkError(kNotConnected);
  TCPClient->WriteLn(text);
}

void TcpLink::TCPShutdown() {
  if (!TCPClient) return;
  // Asked before the disconnect, so the reader takes its failed read for the
  // stop and neither reports it nor disconnects once more.
  if (ReaderThread) ReaderThread->Terminate();
  if (TCPClient->Connected()) DisconnectClient();
  WaitForReader();
  log_.AppendPostedLines();
  ReaderThread.reset();
  TCPClient.reset();
}

void TcpLink::WaitForReader() {
  if (ReaderThread) ReaderThread->WaitFor();
}

void TcpLink::OnConnected() { log_.AddLogLine(kConnected); }

// The reader's own Disconnect, and a read that finds the player's close,
// raise this on the reader's thread: that line must be posted.
void TcpLink::OnDisconnected() {
  if (std::this_thread::get_id() == guiThread_) {
    log_.AddLogLine(kDisconnected, disconnectMark_);
  } else {
    log_.PostLogLine(kDisconnected);
  }
}

}  // namespace tcplink
