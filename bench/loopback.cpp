/*
 * Wraps the socket layer's raw handles in owning sockets and adds blocking helpers for whole
 * buffers and whole lines. Setting up a link throws on failure, while a failed transfer returns
 * false, since a peer may go away during a run.
 */
#include "loopback.h"

#include <stdexcept>

namespace qxbench {

net::Socket Listen(std::uint16_t port) {
  const net::Listening listening = net::ListenOnLoopback(port);
  if (listening.socket == net::kNoSocket)
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ", error " +
                             std::to_string(listening.error));
  return net::Socket(listening.socket);
}

net::Socket Accept(const net::Socket& listener, int timeoutMs) {
  if (!net::WaitReadable(listener.Handle(), net::kNoSocket, timeoutMs).readable) return {};
  return net::Socket(net::AcceptConnection(listener.Handle()));
}

net::Socket Connect(std::uint16_t port) {
  net::Socket connected(net::OpenTcpSocket());
  if (!connected || net::ConnectIpv4(connected.Handle(), net::kLoopback, port) != 0)
    throw std::runtime_error("cannot connect to 127.0.0.1:" + std::to_string(port));
  return connected;
}

bool SendAll(const net::Socket& socket, std::string_view bytes) {
  // A send may take just part of the bytes: if 1,400 of 2,000 go out, the loop continues with the
  // other 600. Empty input succeeds without a send.
  while (!bytes.empty()) {
    const net::IoResult sent = net::Send(socket.Handle(), bytes.data(), bytes.size());
    if (sent.error != 0 || sent.count == 0) return false;
    bytes.remove_prefix(sent.count);
  }
  return true;
}

bool ReceiveLine(const net::Socket& socket, std::string& line) {
  line.clear();
  char c = 0;
  // Reading one byte at a time leaves what follows the LF in the socket for the next call. When
  // the link ends first, `line` holds the unfinished part.
  while (net::Receive(socket.Handle(), &c, 1).count == 1) {
    line += c;
    if (c == '\n') return true;
  }
  return false;
}

}  // namespace qxbench
