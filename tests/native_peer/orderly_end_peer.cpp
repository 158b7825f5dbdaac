// A native Linux player for the end-to-end tests of the client's end of a
// connection. The client runs under Wine, whose sockets live in the prefix's
// wineserver; this peer joins that server's network namespace, listens on the
// player's port, and for each of ROUNDS connections in turn: sends a burst of
// lines, reads what the client sends up to its end of stream, and watches
// whether the client then resets the connection. Under Wine only a native
// peer sees that reset (player_end.h).
//
//   orderly_end_peer ROUNDS
//
// Standard output: "listening" once the port is open, then one line per
// connection: "end=orderly received=TEXT" or "end=reset received=TEXT", TEXT
// with CR and LF written as \r and \n; "failed: WHY" when a round cannot end.
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "player_end.h"

namespace {

constexpr std::uint16_t kPlayersPort = 4769;
// More than one receive of the client's takes, so most of it stays unread.
constexpr int kBurstLines = 1000;
constexpr int kDeadlineMs = 30000;
// Longer than the client waits for the player's end before it closes.
constexpr int kWatchMs = 1500;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Moves this process into the network namespace of the wineserver of
// $WINEPREFIX, where the client's sockets are; stays where it is when there
// is no such server (nothing else to join).
void JoinTheWineServersNetwork() {
  const char* prefix = std::getenv("WINEPREFIX");
  if (prefix == nullptr) return;
  const std::string entry = std::string("WINEPREFIX=") + prefix;
  for (const auto& process : std::filesystem::directory_iterator("/proc")) {
    if (ReadFile(process.path() / "comm").rfind("wineserver", 0) != 0) continue;
    const std::string environment = ReadFile(process.path() / "environ");
    if (('\0' + environment).find('\0' + entry + '\0') == std::string::npos) continue;
    const int network = open((process.path() / "ns/net").c_str(), O_RDONLY | O_CLOEXEC);
    if (network >= 0) {
      setns(network, CLONE_NEWNET);
      close(network);
    }
    return;
  }
}

std::string Escaped(const std::string& bytes) {
  std::string text;
  for (const char byte : bytes) {
    if (byte == '\r') {
      text += "\\r";
    } else if (byte == '\n') {
      text += "\\n";
    } else {
      text += byte;
    }
  }
  return text;
}

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string Round(int listener) {
  const int socket = nativepeer::Accept(listener, kDeadlineMs);
  if (socket < 0) return "failed: no connection";
  nativepeer::PlayerEnd player(socket);
  if (!player.Send(nativepeer::Burst(kBurstLines))) return "failed: the burst did not go out";
  const auto received = player.ReceiveToEnd(kDeadlineMs);
  if (!received) return "failed: no end of stream";
  const bool reset = player.ResetWithin(kWatchMs);
  return std::string("end=") + (reset ? "reset" : "orderly") + " received=" + Escaped(*received);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 1;
  JoinTheWineServersNetwork();
  const int listener = nativepeer::ListenOnLoopback(kPlayersPort);
  if (listener < 0) {
    Say("failed: cannot listen");
    return 1;
  }
  Say("listening");
  for (int round = 0; round < rounds; ++round) Say(Round(listener));
  close(listener);
  return 0;
}
