// Signals that reach the link's threads while they wait in a socket call.
// A handler installed without SA_RESTART makes the blocking call fail with
// EINTR; the link must carry on as if nothing had happened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "link_probes.h"
#include "net/listening.h"
#include "net/platform/socket_address.h"
#include "net/socket.h"
#include "player_double/tcp_peer.h"
#include "tcplink/tcp_client.h"

namespace {

using tcplink::LinkError;
using tcplink::LinkState;
using tcplink::TcpClient;
using tcplink::TcpClientProbe;

std::atomic<int> deliveries{0};

extern "C" void CountDelivery(int) { deliveries.fetch_add(1, std::memory_order_relaxed); }

// Installs the counting handler on SIGUSR1 for the scope's life.
class InterruptingHandler {
 public:
  InterruptingHandler() {
    struct sigaction action {};
    action.sa_handler = CountDelivery;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: blocking calls fail with EINTR
    sigaction(SIGUSR1, &action, &previous_);
  }
  ~InterruptingHandler() { sigaction(SIGUSR1, &previous_, nullptr); }
  InterruptingHandler(const InterruptingHandler&) = delete;
  InterruptingHandler& operator=(const InterruptingHandler&) = delete;

 private:
  struct sigaction previous_ {};
};

// Runs `work` on its own thread and sends that thread SIGUSR1 every
// millisecond until the work is done. The thread stays joinable until the
// signals have stopped, so no signal goes to a thread that is gone.
class InterruptedThread {
 public:
  template <typename Work>
  explicit InterruptedThread(Work work)
      : worker_([this, work] {
          work();
          done_ = true;
        }),
        interrupter_([this] {
          while (!done_ && !stop_) {
            pthread_kill(worker_.native_handle(), SIGUSR1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        }) {}
  ~InterruptedThread() { Join(); }

  void Join() {
    stop_ = true;
    if (interrupter_.joinable()) interrupter_.join();
    if (worker_.joinable()) worker_.join();
  }

 private:
  std::atomic<bool> done_{false};
  std::atomic<bool> stop_{false};
  std::thread worker_;
  std::thread interrupter_;
};

// Waits until the signals have reached the worker a good many times, so that
// some of them found it inside its blocking call, or until `longest` passed.
void LetSignalsArrive(std::chrono::milliseconds longest = std::chrono::seconds(10)) {
  const int start = deliveries;
  const auto deadline = std::chrono::steady_clock::now() + longest;
  while (deliveries - start < 50 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

class TcpClientSignalTest : public ::testing::Test {
 protected:
  TcpClientSignalTest() {
    client.Configure("localhost", listener.Port(), nullptr);
    client.Connect();
    peer = listener.Accept();
  }

  InterruptingHandler handler;
  playerdouble::Listener listener;
  TcpClient client;
  playerdouble::PeerConnection peer;
};

TEST_F(TcpClientSignalTest, ReadLnWaitsThroughSignals) {
  std::string line = "(no line)";
  InterruptedThread reader([&] {
    try {
      line = client.ReadLn();
    } catch (const LinkError& error) {
      line = error.what();
    }
  });
  LetSignalsArrive();
  ASSERT_TRUE(peer.Send("after the signals\r\n"));
  reader.Join();
  EXPECT_EQ(line, "after the signals");
  EXPECT_EQ(TcpClientProbe::State(client), LinkState::Open);
}

TEST_F(TcpClientSignalTest, WriteLnSendsThroughSignals) {
  // More than the socket buffers hold (the sender's at most 4 MB here, the
  // peer's small until it reads), so the send blocks until the peer reads.
  const std::string text(8 << 20, 'x');
  std::string failure;
  InterruptedThread writer([&] {
    try {
      client.WriteLn(text);
    } catch (const LinkError& error) {
      failure = error.what();
    }
  });
  // The line must go within the send limit: on a busy machine the signals
  // may take longer to arrive than the peer can wait to start reading.
  LetSignalsArrive(std::chrono::milliseconds(tcplink::SendLimitMs / 3));
  const std::string received = peer.Receive(text.size() + 2);
  writer.Join();
  EXPECT_EQ(failure, "");
  EXPECT_EQ(received.size(), text.size() + 2);
  EXPECT_TRUE(received == text + "\r\n");
  EXPECT_EQ(TcpClientProbe::State(client), LinkState::Open);
}

// A listener whose accept queue is full: the system drops further connection
// requests, so a connect waits for its next retry until AcceptUntil makes room.
class FullListener {
 public:
  FullListener() {
    // A backlog of 0, which the socket layer's own listener never asks for.
    const sockaddr_in any = net::Ipv4SocketAddress(net::kLoopback, 0);
    if (bind(Native(listener_), reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0 ||
        listen(Native(listener_), 0) != 0 || (port_ = net::LocalPort(listener_.Handle())) == 0) {
      throw std::runtime_error("full listener: no listening socket");
    }
    // Non-blocking, so the connect that finds the queue full does not wait.
    const sockaddr_in address = net::Ipv4SocketAddress(net::kLoopback, port_);
    for (int i = 0; i < 2; ++i) {
      net::Socket& filler = fillers_.emplace_back(net::OpenTcpSocket());
      fcntl(Native(filler), F_SETFL, O_NONBLOCK);
      connect(Native(filler), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
  }

  std::uint16_t Port() const { return port_; }

  // Accepts what waits, the fillers first, until `done` holds.
  template <typename Done>
  void AcceptUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      if (net::WaitReadable(listener_.Handle(), net::kNoSocket, 10).readable)
        accepted_.emplace_back(net::AcceptConnection(listener_.Handle()));
    }
  }

 private:
  static int Native(const net::Socket& socket) { return static_cast<int>(socket.Handle()); }

  net::Socket listener_{net::OpenTcpSocket()};
  std::uint16_t port_ = 0;
  std::vector<net::Socket> fillers_;
  std::vector<net::Socket> accepted_;
};

TEST(TcpClientSignal, ConnectWaitsThroughSignals) {
  InterruptingHandler handler;
  FullListener listener;
  TcpClient client;
  client.Configure("localhost", listener.Port(), nullptr);
  std::string failure;
  std::atomic<bool> returned{false};
  InterruptedThread connecting([&] {
    try {
      client.Connect();
    } catch (const LinkError& error) {
      failure = error.what();
    }
    returned = true;
  });
  LetSignalsArrive();
  listener.AcceptUntil([&] { return returned.load(); });
  connecting.Join();
  EXPECT_EQ(failure, "");
  EXPECT_EQ(TcpClientProbe::State(client), LinkState::Open);
}

}  // namespace
