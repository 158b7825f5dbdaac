#include "socket_peer.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <stdexcept>

namespace testpeer {
namespace {

constexpr int kDeadlineMs = 10000;

bool Readable(const net::Socket& socket, int timeoutMs) {
  return net::WaitReadable(socket.Handle(), net::kNoSocket, timeoutMs).readable;
}

}  // namespace

bool RunningUnderWine() {
#ifdef _WIN32
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
#else
  return false;
#endif
}

bool PeerConnection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const net::IoResult sent = net::Send(socket_.Handle(), bytes.data(), bytes.size());
    if (sent.error != 0 || sent.count == 0) return false;
    bytes.remove_prefix(sent.count);
  }
  return true;
}

std::string PeerConnection::Receive(std::size_t size) {
  std::string bytes(size, '\0');
  std::size_t done = 0;
  while (done < size) {
    if (!Readable(socket_, kDeadlineMs)) throw std::runtime_error("peer: no data in time");
    const net::IoResult got = net::Receive(socket_.Handle(), bytes.data() + done, size - done);
    if (got.error != 0) throw std::runtime_error("peer: receive failed");
    if (got.count == 0) break;
    done += got.count;
  }
  bytes.resize(done);
  return bytes;
}

std::string PeerConnection::ReceiveToEnd() {
  std::string bytes;
  char chunk[4096];
  for (;;) {
    if (!Readable(socket_, kDeadlineMs)) throw std::runtime_error("peer: no end in time");
    const net::IoResult got = net::Receive(socket_.Handle(), chunk, sizeof chunk);
    if (got.error != 0) throw std::runtime_error("peer: connection reset");
    if (got.count == 0) return bytes;
    bytes.append(chunk, got.count);
  }
}

void PeerConnection::Reset() {
  net::ResetOnClose(socket_.Handle());
  Close();
}

Listener::Listener(std::uint16_t port) {
  const net::Listening listening = net::ListenOnLoopback(port);
  if (listening.socket == net::kNoSocket)
    throw std::runtime_error("peer: cannot listen on 127.0.0.1: " +
                             std::to_string(listening.error));
  socket_ = net::Socket(listening.socket);
  port_ = net::LocalPort(socket_.Handle());
}

PeerConnection Listener::Accept() {
  if (!Readable(socket_, kDeadlineMs)) throw std::runtime_error("peer: no connection in time");
  net::Socket accepted(net::AcceptConnection(socket_.Handle()));
  if (!accepted) throw std::runtime_error("peer: accept failed");
  return PeerConnection(std::move(accepted));
}

bool Listener::ConnectionWaiting(int timeoutMs) const { return Readable(socket_, timeoutMs); }

std::uint16_t UnusedPort() {
  Listener listener;
  return listener.Port();
}

}  // namespace testpeer
