/*
 * Plain blocking sockets for the player's side, with waits bounded by poll, a send timeout or a
 * short polling loop. A listener yields a connected socket, which a PlayerEnd then owns and
 * closes. Sending and receiving move the bytes; the two state checks read the kernel's record of
 * the connection instead, so they consume no data.
 */
#include "player_end.h"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace nativepeer {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kStep = std::chrono::milliseconds(10);
constexpr int kSendLimitMs = 10000;

// A hang-up or socket error also makes poll return 1, so the call that follows must still check
// its own result.
bool Readable(int socket, int timeoutMs) {
  pollfd entry{socket, POLLIN, 0};
  return poll(&entry, 1, timeoutMs) == 1;
}

// Polls `holds` every few milliseconds until it holds or `timeoutMs` passed.
template <typename Condition>
bool Within(int timeoutMs, Condition holds) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // Tested before the deadline, so a timeout of 0 still gets one try.
    if (holds()) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kStep);
  }
}

}  // namespace

int ListenOnLoopback(std::uint16_t port) {
  const int listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (listener < 0) return -1;
  const int reuse = 1;
  // Lets a new run bind the port while old connections linger in TIME_WAIT.
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(port);
  local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(listener, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
      listen(listener, SOMAXCONN) != 0) {
    close(listener);
    return -1;
  }
  return listener;
}

int Accept(int listener, int timeoutMs) {
  return Readable(listener, timeoutMs) ? accept(listener, nullptr, nullptr) : -1;
}

std::string Burst(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) {
    std::string line = "burst line " + std::to_string(i) + " ";
    // Pads to 98 bytes; CR LF makes it 100, so 1000 lines are 100000 bytes.
    line.resize(98, '.');
    lines += line + "\r\n";
  }
  return lines;
}

PlayerEnd::~PlayerEnd() { close(socket_); }

bool PlayerEnd::Send(std::string_view bytes) {
  // The 10 seconds apply to each send call, not to the whole text.
  const timeval limit{kSendLimitMs / 1000, 0};
  setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  while (!bytes.empty()) {
    // Without MSG_NOSIGNAL, a connection the client has reset would kill the process with SIGPIPE.
    const ssize_t sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

bool PlayerEnd::AllTaken(int timeoutMs) {
  return Within(timeoutMs, [&] {
    int unacknowledged = -1;
    // SIOCOUTQ counts unsent bytes as well as unacknowledged ones.
    return ioctl(socket_, SIOCOUTQ, &unacknowledged) == 0 && unacknowledged == 0;
  });
}

std::optional<std::string> PlayerEnd::ReceiveToEnd(int timeoutMs) {
  std::string received;
  char buffer[65536];
  for (;;) {
    // The timeout starts afresh for each piece received.
    if (!Readable(socket_, timeoutMs)) return std::nullopt;
    const ssize_t count = recv(socket_, buffer, sizeof buffer, 0);
    if (count < 0) return std::nullopt;
    if (count == 0) return received;
    received.append(buffer, static_cast<std::size_t>(count));
  }
}

bool PlayerEnd::ResetWithin(int forMs) const {
  return Within(forMs, [&] {
    tcp_info info{};
    socklen_t size = sizeof info;
    return getsockopt(socket_, IPPROTO_TCP, TCP_INFO, &info, &size) == 0 &&
           info.tcpi_state == TCP_CLOSE;
  });
}

}  // namespace nativepeer
