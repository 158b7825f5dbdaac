#include "tcplink/tcp_client.h"

#include <vector>

#include "tcplink/ipv4_host.h"
#include "tcplink/socket_shim.h"

namespace tcplink {
namespace {

// Errors after which the socket cannot carry data any more, so the link
// closes it.
bool EndsTheSocket(int error) { return error == kConnectionAborted || error == kSocketShutDown; }
bool EndsTheSocketOnSend(int error) { return EndsTheSocket(error) || error == kConnectionReset; }

}  // namespace

TcpClient::TcpClient() = default;

TcpClient::~TcpClient() = default;

void TcpClient::Connect() {
  std::unique_lock lock(mutex_);
  if (state_ == LinkState::Open) throw LinkError(kAlreadyConnected);
  buffer_.Clear();
  // Whatever fails from here on leaves the link dropped.
  state_ = LinkState::Dropped;
  if (!wake_) {
    const SocketHandle wake = OpenWakeSocket();
    if (wake == kNoSocket) throw LinkError(kCannotAllocateSocket);
    wake_ = std::make_unique<Socket>(wake);
  }
  const SocketHandle handle = OpenTcpSocket();
  if (handle == kNoSocket) throw LinkError(kCannotAllocateSocket);
  auto socket = std::make_shared<Socket>(handle);
  if (const int error = BindAnyLocal(handle)) {
    throw LinkError(error == kAddressInUse ? kCouldNotBindSocket : SocketErrorMessage(error));
  }
  const auto address = Ipv4Address(Host);
  if (!address) throw LinkError(SocketErrorMessage(kHostNotFound));
  if (const int error = ConnectIpv4(handle, *address, Port)) {
    throw LinkError(SocketErrorMessage(error));
  }
  socket_ = std::move(socket);
  state_ = LinkState::Open;
  lock.unlock();
  Raise(OnConnected);
}

bool TcpClient::Connected() const { return State() == LinkState::Open; }

LinkState TcpClient::State() const {
  std::lock_guard lock(mutex_);
  return state_;
}

void TcpClient::Disconnect() {
  {
    std::lock_guard lock(mutex_);
    if (socket_) ReleaseSocket();
    state_ = LinkState::Idle;
  }
  Raise(OnDisconnected);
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
    const std::shared_ptr<Socket> socket = socket_;
    const SocketHandle wake = wake_->Handle();
    chunk.resize(RecvBufferSize);
    ++waitingReads_;
    lock.unlock();
    IoResult received;
    const WaitResult wait = WaitReadable(socket->Handle(), wake, timeoutMs);
    if (wait.woken) DrainWakes(wake);
    if (wait.error) {
      received.error = wait.error;
    } else if (wait.readable) {
      received = Receive(socket->Handle(), chunk.data(), chunk.size());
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
  if (end == ReadEnd::EndOfStream) Raise(OnDisconnected);
  if (unfinishedLine) return {};
  throw LinkError(end == ReadEnd::EndOfStream ? std::string(kConnectionClosedGracefully)
                                              : SocketErrorMessage(error));
}

void TcpClient::WriteLn(std::string_view text) {
  std::string line;
  line.reserve(text.size() + 2);
  line.append(text).append("\r\n");

  std::lock_guard lock(mutex_);
  if (state_ == LinkState::Idle) throw LinkError(kNotConnected);
  if (state_ == LinkState::Dropped) throw LinkError(kConnectionClosedGracefully);
  std::string_view rest = line;
  while (!rest.empty()) {
    const IoResult sent = Send(socket_->Handle(), rest.data(), rest.size());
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
  ShutdownBoth(socket_->Handle());
  socket_.reset();
  if (waitingReads_ > 0) SendWake(wake_->Handle());
}

void TcpClient::Raise(const std::function<void()>& event) const {
  if (event) event();
}

}  // namespace tcplink
