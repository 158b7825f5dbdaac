#include "tcplink/tcp_link.h"

#include <exception>
#include <utility>

namespace tcplink {
namespace {

constexpr char kConnected[] = "Connected";
constexpr char kDisconnected[] = "Disconnected";

}  // namespace

TcpLink::TcpLink(LinkFrontEnd& frontEnd, std::uint16_t port)
    : frontEnd_(frontEnd),
      port_(port),
      guiThread_(std::this_thread::get_id()),
      handoff_([this] { return frontEnd_.WakeGuiThread(); }) {}

TcpLink::~TcpLink() { TCPShutdown(); }

void TcpLink::Connect() {
  if (!TCPClient) TCPClient = std::make_unique<TcpClient>();
  if (TCPClient->Connected()) DisconnectClient();
  // The old reader must not read the new connection.
  WaitForReader();
  AppendPostedLines();

  TCPClient->Configure("localhost", port_, this);
  try {
    TCPClient->Connect();
  } catch (const std::exception& error) {
    AddLogLine(error.what());
  }

  if (TCPClient->Connected()) {
    ReaderThread = std::make_unique<TMyThread>(
        *TCPClient, [this](std::string line) { handoff_.PostLogLine(std::move(line)); });
    ReaderThread->Resume();
  }
}

void TcpLink::Disconnect() {
  if (TCPClient && TCPClient->Connected()) DisconnectClient();
}

void TcpLink::DisconnectClient() {
  disconnectMark_ = handoff_.PostedSoFar();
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
  AppendPostedLines();
  ReaderThread.reset();
  TCPClient.reset();
}

void TcpLink::AppendPostedLines() {
  handoff_.AppendPostedLines([this](const std::string& line) { frontEnd_.AddLogLine(line); });
}

void TcpLink::AppendPostedLinesIfWakeFailed() {
  if (handoff_.TakeFailedWake()) AppendPostedLines();
}

void TcpLink::WaitForReader() {
  if (ReaderThread) ReaderThread->WaitFor();
}

void TcpLink::OnConnected() { AddLogLine(kConnected); }

// The reader's own Disconnect, and a read that finds the player's close,
// raise this on the reader's thread: that line must be posted.
void TcpLink::OnDisconnected() {
  if (std::this_thread::get_id() == guiThread_) {
    handoff_.AppendPostedLinesBefore(
        disconnectMark_, [this](const std::string& line) { frontEnd_.AddLogLine(line); });
    frontEnd_.AddLogLine(kDisconnected);
  } else {
    handoff_.PostLogLine(kDisconnected);
  }
}

void TcpLink::AddLogLine(std::string_view text) {
  AppendPostedLines();
  frontEnd_.AddLogLine(text);
}

}  // namespace tcplink
