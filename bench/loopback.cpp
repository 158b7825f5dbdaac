#include "loopback.h"

#include <stdexcept>
#include <utility>

namespace qxbench {
namespace {

sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

}  // namespace

WinsockSession::WinsockSession() {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) throw std::runtime_error("no Winsock");
}

WinsockSession::~WinsockSession() { WSACleanup(); }

Socket::~Socket() {
  if (Valid()) closesocket(socket_);
}

Socket::Socket(Socket&& other) noexcept : socket_(std::exchange(other.socket_, INVALID_SOCKET)) {}

Socket& Socket::operator=(Socket&& other) noexcept {
  if (this != &other) {
    if (Valid()) closesocket(socket_);
    socket_ = std::exchange(other.socket_, INVALID_SOCKET);
  }
  return *this;
}

Socket Listen(std::uint16_t port) {
  Socket listener(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
  const sockaddr_in address = Loopback(port);
  if (!listener.Valid() ||
      bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener.Get(), 4) != 0)
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
  return listener;
}

Socket Accept(const Socket& listener, int timeoutMs) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(listener.Get(), &readable);
  timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  if (select(0, &readable, nullptr, nullptr, &timeout) != 1) return Socket();
  Socket accepted(accept(listener.Get(), nullptr, nullptr));
  // Lines go out one at a time; each must leave at once.
  const BOOL noDelay = TRUE;
  setsockopt(accepted.Get(), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay),
             sizeof noDelay);
  return accepted;
}

Socket Connect(std::uint16_t port) {
  Socket connected(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
  const sockaddr_in address = Loopback(port);
  if (!connected.Valid() ||
      connect(connected.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    throw std::runtime_error("cannot connect to 127.0.0.1:" + std::to_string(port));
  const BOOL noDelay = TRUE;
  setsockopt(connected.Get(), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay),
             sizeof noDelay);
  return connected;
}

bool SendAll(const Socket& socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const int sent = send(socket.Get(), bytes.data(), static_cast<int>(bytes.size()), 0);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

bool ReceiveLine(const Socket& socket, std::string& line) {
  line.clear();
  char c = 0;
  while (recv(socket.Get(), &c, 1, 0) == 1) {
    line += c;
    if (c == '\n') return true;
  }
  return false;
}

}  // namespace qxbench
