#include "control_server.h"

#include "command_reply.h"
#include "line_framer.h"
#include "player/player_contract.h"
#include "text_format.h"

#include <ws2tcpip.h>

#include <string>

namespace stand_in {

namespace {

// How long a wait for the sockets lasts before the stop and close requests are
// looked at again.
constexpr long kSliceMicroseconds = 100'000;

std::string Endpoint() {
  return std::string(player::TCP_CONTROL_HOST) + ":" + std::to_string(player::TCP_CONTROL_PORT);
}

bool Readable(SOCKET socket) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(socket, &set);
  timeval slice{0, kSliceMicroseconds};
  return select(0, &set, nullptr, nullptr, &slice) > 0;
}

}  // namespace

bool ControlServer::Start() {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(player::TCP_CONTROL_PORT);
  inet_pton(AF_INET, player::TCP_CONTROL_HOST, &address.sin_addr);

  listener_.reset(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
  if (!listener_ ||
      bind(listener_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_.get(), SOMAXCONN) != 0) {
    log_.Add("tcp cannot listen on " + Endpoint() + ": error " + std::to_string(WSAGetLastError()));
    listener_.reset();
    return false;
  }
  log_.Add("tcp listening on " + Endpoint());
  thread_ = std::thread(&ControlServer::Run, this);
  return true;
}

void ControlServer::Stop() {
  stop_ = true;
  if (thread_.joinable()) {
    thread_.join();
  }
}

void ControlServer::Run() {
  while (!stop_) {
    if (Readable(listener_.get())) {
      UniqueSocket client(accept(listener_.get(), nullptr, nullptr));
      if (client) {
        Serve(std::move(client));
      }
    }
  }
}

void ControlServer::Serve(UniqueSocket client) {
  sockaddr_in peer{};
  int peer_size = sizeof peer;
  getpeername(client.get(), reinterpret_cast<sockaddr*>(&peer), &peer_size);
  log_.Add("tcp connected from port " + std::to_string(ntohs(peer.sin_port)));
  {
    std::lock_guard lock(mutex_);
    client_ = std::move(client);
    SendLine(GreetingLine());
  }
  state_.SetConnected(true);

  LineFramer framer;
  std::string end = "tcp closed by the player";
  for (bool open = true; open && !stop_;) {
    {
      std::lock_guard lock(mutex_);
      if (close_requested_) {
        break;
      }
    }
    if (!Readable(client_.get())) {
      continue;
    }
    char buffer[4096];
    const int received = recv(client_.get(), buffer, sizeof buffer, 0);
    if (received <= 0) {
      end = received == 0 ? "tcp closed by the client"
                          : "tcp receive failed: error " + std::to_string(WSAGetLastError());
      break;
    }
    for (const std::string& line : framer.Feed(std::string_view(buffer, received))) {
      log_.Add("tcp recv " + Quoted(line));
      const Reply reply = ReplyTo(line);
      std::lock_guard lock(mutex_);
      SendLine(reply.line);
      if (reply.close) {
        open = false;
        break;
      }
    }
  }

  if (!framer.Pending().empty()) {
    log_.Add("tcp unfinished line dropped " + Quoted(framer.Pending()));
  }
  {
    std::lock_guard lock(mutex_);
    // Our FIN first, so that the client reads an orderly end of stream.
    shutdown(client_.get(), SD_SEND);
    client_.reset();
    close_requested_ = false;
  }
  closed_.notify_all();
  state_.SetConnected(false);
  log_.Add(end);
}

void ControlServer::Say(std::string_view text) {
  std::lock_guard lock(mutex_);
  if (!client_) {
    log_.Add("tcp-say: no TCP client connected");
    return;
  }
  SendLine(text);
}

void ControlServer::Close() {
  std::unique_lock lock(mutex_);
  if (!client_) {
    log_.Add("tcp-close: no TCP client connected");
    return;
  }
  close_requested_ = true;
  closed_.wait(lock, [this] { return !close_requested_; });
}

void ControlServer::SendLine(std::string_view text) {
  log_.Add("tcp send " + Quoted(text));
  const std::string bytes = std::string(text) + "\r\n";
  for (std::size_t sent = 0; sent < bytes.size();) {
    const int result =
        send(client_.get(), bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
    if (result == SOCKET_ERROR) {
      log_.Add("tcp send failed: error " + std::to_string(WSAGetLastError()));
      return;
    }
    sent += static_cast<std::size_t>(result);
  }
}

}  // namespace stand_in
