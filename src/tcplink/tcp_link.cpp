#include "tcplink/tcp_link.h"

#include <exception>
#include <utility>

namespace tcplink {
namespace {

constexpr char kConnected[] = "Connected";
constexpr char kDisconnected[] = "Disconnected";

}  // namespace

TcpLink::TcpLink(std::function<void(const std::string&)> addLogLine, std::function<void()> wake,
                 std::uint16_t port)
    : addLogLine_(std::move(addLogLine)),
      port_(port),
      guiThread_(std::this_thread::get_id()),
      handoff_(std::move(wake)) {}

TcpLink::~TcpLink() { TCPShutdown(); }

void TcpLink::TCPConnectButtonClick() {
  if (!TCPClient) TCPClient = std::make_unique<TcpClient>();
  if (TCPClient->Connected()) TCPClient->Disconnect();
  // The old reader must not read the new connection.
  if (ReaderThread) ReaderThread->WaitFor();
  AppendPostedLines();

  TCPClient->Port = port_;
  TCPClient->Host = "localhost";
  TCPClient->OnConnected = [this] { TCPClientConnected(); };
  TCPClient->OnDisconnected = [this] { TCPClientDisconnected(); };
  try {
    TCPClient->Connect();
  } catch (const std::exception& error) {
    LogLine(error.what());
  }

  if (TCPClient->Connected()) {
    ReaderThread = std::make_unique<TMyThread>(
        *TCPClient, [this](std::string line) { handoff_.PostLogLine(std::move(line)); });
    ReaderThread->Resume();
  }
}

void TcpLink::TCPDisconnectButtonClick() {
  if (TCPClient && TCPClient->Connected()) TCPClient->Disconnect();
}

void TcpLink::TCPShutdown() {
  if (!TCPClient) return;
  // Asked before the disconnect, so the reader takes its failed read for the
  // stop and neither reports it nor disconnects once more.
  if (ReaderThread) ReaderThread->Terminate();
  if (TCPClient->Connected()) TCPClient->Disconnect();
  if (ReaderThread) ReaderThread->WaitFor();
  AppendPostedLines();
  ReaderThread.reset();
  TCPClient.reset();
}

void TcpLink::AppendPostedLines() { handoff_.AppendPostedLines(addLogLine_); }

void TcpLink::WriteLn(std::string_view text) {
  if (!TCPClient) throw LinkError(kNotConnected);
  TCPClient->WriteLn(text);
}

void TcpLink::TCPClientConnected() { LogLine(kConnected); }

void TcpLink::TCPClientDisconnected() {
  if (std::this_thread::get_id() == guiThread_) {
    LogLine(kDisconnected);
  } else {
    handoff_.PostLogLine(kDisconnected);
  }
}

void TcpLink::LogLine(const std::string& text) {
  AppendPostedLines();
  addLogLine_(text);
}

}  // namespace tcplink
