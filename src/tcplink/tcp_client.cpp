#include "tcplink/tcp_client.h"

#include <chrono>
#include <utility>
#include <vector>

#include "net/socket_errors.h"
#include "tcplink/ipv4_host.h"

namespace tcplink {
namespace {

using net::IoResult;
using net::SocketHandle;
using net::WaitResult;

// Errors after which the socket cannot carry data any more, so the link
// closes it.
bool EndsTheSocket(int error) {
  return error == net::wsa::kConnectionAborted || error == net::wsa::kShutDown;
}
bool EndsTheSocketOnSend(int error) {
  return EndsTheSocket(error) || error == net::wsa::kConnectionReset;
}

}  // namespace

TcpClient::TcpClient() = default;

TcpClient::~TcpClient() {
  if (socket_) ReleaseSocket();
}

void TcpClient::Configure(std::string host, std::uint16_t port, TcpClientObserver* observer) {
  host_ = std::move(host);
  port_ = port;
  observer_ = observer;
}

void TcpClient::Connect() {
  std::unique_lock lock(mutex_);
  if (state_ == LinkState::Open) throw LinkError(kAlreadyConnected);
  buffer_.Clear();
  // Whatever fails from here on leaves the link dropped.
  state_ = LinkState::Dropped;
  if (!wake_) {
    wake_ = net::Socket(net::OpenWakeSocket());
    if (!wake_) throw LinkError(kCannotAllocateSocket);
  }
  const SocketHandle handle = net::OpenTcpSocket();
  if (handle == net::kNoSocket) throw LinkError(kCannotAllocateSocket);
  auto socket = std::make_shared<net::Socket>(handle);
  if (const int error = net::BindAnyLocal(handle)) {
    throw LinkError(error == net::wsa::kAddressInUse ? kCouldNotBindSocket
                                                     : SocketErrorMessage(error));
  }
  const auto address = Ipv4Address(host_);
  if (!address) throw LinkError(SocketErrorMessage(net::wsa::kHostNotFound));
  if (const int error = net::ConnectIpv4(handle, *address, port_)) {
    throw LinkError(SocketErrorMessage(error));
  }
  // A blocking send that times out leaves a Windows socket in an undefined
  // state; a send that only takes what fits, with a wait of our own between
  // sends, leaves the connection fit for the next line.
  net::SetNonBlocking(handle, true);
  socket_ = std::move(socket);
  state_ = LinkState::Open;
  lock.unlock();
  RaiseConnected();
}

bool TcpClient::Connected() const {
  std::lock_guard lock(mutex_);
  return state_ == LinkState::Open;
}

void TcpClient::Disconnect() {
  {
    std::lock_guard lock(mutex_);
    if (socket_) ReleaseSocket();
    state_ = LinkState::Idle;
  }
  RaiseDisconnected();
}

std::string TcpClient::ReadLn(int timeoutMs, int maxLength) {
  const auto limit = static_cast<std::size_t>(maxLength < 0 ? MaxLineLength : maxLength);
  std::vector<char> chunk;
  std::unique_lock lock(mutex_);
  for (;;) {
    if (auto line = buffer_.TakeLine(limit)) return *std::move(line);
    if (state_ == LinkState::Idle) throw LinkError(kNotConnected);
    if (state_ == LinkState::Dropped) throw LinkError(kConnectionClosedGracefully);

    // Holding its own reference keeps the socket open while this thread uses
    // it, even when another thread releases it meanwhile: closing a socket
    // under a thread that waits on it is not safe on every platform.
    const std::shared_ptr<net::Socket> socket = socket_;
    const SocketHandle wake = wake_.Handle();
    chunk.resize(RecvBufferSize);
    ++waitingReads_;
    lock.unlock();
    IoResult received;
    const WaitResult wait = net::WaitReadable(socket->Handle(), wake, timeoutMs);
    if (wait.woken) net::DrainWakes(wake);
    if (wait.error) {
      received.error = wait.error;
    } else if (wait.readable) {
      received = net::Receive(socket->Handle(), chunk.data(), chunk.size());
    }
    lock.lock();
    --waitingReads_;

    // Released while this thread waited: the state decides.
    if (socket != socket_) continue;
    if (received.error) return EndRead(lock, ReadEnd::Failed, received.error);
    if (!wait.readable) continue;
    if (received.count == 0) return EndRead(lock, ReadEnd::EndOfStream, 0);
    buffer_.Append(std::string_view(chunk.data(), received.count));
  }
}

std::string TcpClient::EndRead(std::unique_lock<std::mutex>& lock, ReadEnd end, int error) {
  if (end == ReadEnd::Failed && !EndsTheSocket(error)) throw LinkError(SocketErrorMessage(error));
  ReleaseSocket();
  state_ = LinkState::Dropped;
  // The bytes of an unfinished line stay buffered but are never delivered;
  // the next connect discards them.
  const bool unfinishedLine = !buffer_.Empty();
  lock.unlock();
  if (end == ReadEnd::EndOfStream) RaiseDisconnected();
  if (unfinishedLine) return {};
  throw LinkError(end == ReadEnd::EndOfStream ? std::string(kConnectionClosedGracefully)
                                              : SocketErrorMessage(error));
}

void TcpClient::WriteLn(std::string_view text) {
  std::string line;
  line.reserve(text.size() + player::kLineEnd.size());
  line.append(text).append(player::kLineEnd);

  std::lock_guard lock(mutex_);
  if (state_ == LinkState::Idle) throw LinkError(kNotConnected);
  if (state_ == LinkState::Dropped) throw LinkError(kConnectionClosedGracefully);
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(SendLimitMs);
  std::string_view rest = line;
  while (!rest.empty()) {
    const IoResult sent = net::Send(socket_->Handle(), rest.data(), rest.size());
    if (sent.error == net::wsa::kWouldBlock) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) throw LinkError(SocketErrorMessage(net::wsa::kTimedOut));
      net::WaitWritable(socket_->Handle(), static_cast<int>(left));
      continue;
    }
    if (sent.error) {
      if (EndsTheSocketOnSend(sent.error)) {
        ReleaseSocket();
        state_ = LinkState::Dropped;
      }
      throw LinkError(SocketErrorMessage(sent.error));
    }
    rest.remove_prefix(sent.count);
  }
}

void TcpClient::ReleaseSocket() {
  net::ShutdownSend(socket_->Handle());
  closing_.Close(std::move(socket_));
  if (waitingReads_ > 0) net::SendWake(wake_.Handle());
}

void TcpClient::RaiseConnected() const {
  if (observer_ != nullptr) observer_->OnConnected();
}

void TcpClient::RaiseDisconnected() const {
  if (observer_ != nullptr) observer_->OnDisconnected();
}

}  // namespace tcplink
