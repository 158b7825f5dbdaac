// A connect to this machine's loopback asks Windows for no SYN
// retransmission, so that a port nobody listens on is refused at once (on
// Windows 10 1703 and later; earlier systems retry for about two seconds).
// Under Wine the option is refused, as on older Windows: what Wine can show is
// that the option is asked for and that a refusal changes nothing. That the
// refusal then comes at once is Windows' part (docs/windows-checklist.md).
#include <gtest/gtest.h>

#include <winsock2.h>
#include <mstcpip.h>

#include "import_patch.h"
#include "net/listening.h"
#include "net/socket.h"
#include "player_double/tcp_peer.h"

namespace {

struct AskedOption {
  int calls = 0;
  DWORD code = 0;
  TCP_INITIAL_RTO_PARAMETERS parameters{};
};
AskedOption asked;

// Notes what was asked and refuses it as a system without the option does.
int WSAAPI RefuseIoctl(SOCKET, DWORD code, void* input, DWORD inputSize, void*, DWORD, DWORD*,
                       WSAOVERLAPPED*, LPWSAOVERLAPPED_COMPLETION_ROUTINE) {
  ++asked.calls;
  asked.code = code;
  if (code == SIO_TCP_INITIAL_RTO && inputSize == sizeof asked.parameters)
    asked.parameters = *static_cast<const TCP_INITIAL_RTO_PARAMETERS*>(input);
  WSASetLastError(WSAEOPNOTSUPP);
  return SOCKET_ERROR;
}

int ConnectToLoopback(std::uint16_t port) {
  const net::Socket socket(net::OpenTcpSocket());
  return net::ConnectIpv4(socket.Handle(), net::kLoopback, port);
}

TEST(LoopbackConnect, AsksForNoSynRetransmissionAndGoesOnWhenRefused) {
  asked = {};
  const win32test::ImportPatch patch("ws2_32.dll", "WSAIoctl",
                                     reinterpret_cast<void*>(&RefuseIoctl));
  const net::Listening listening = net::ListenOnLoopback(0);
  ASSERT_NE(listening.socket, net::kNoSocket);
  const net::Socket listener(listening.socket);

  EXPECT_EQ(ConnectToLoopback(net::LocalPort(listener.Handle())), 0);
  EXPECT_EQ(ConnectToLoopback(playerdouble::UnusedPort()), WSAECONNREFUSED);
  EXPECT_EQ(asked.calls, 2);
  EXPECT_EQ(asked.code, static_cast<DWORD>(SIO_TCP_INITIAL_RTO));
  EXPECT_EQ(asked.parameters.Rtt, TCP_INITIAL_RTO_UNSPECIFIED_RTT);
  EXPECT_EQ(asked.parameters.MaxSynRetransmissions, TCP_INITIAL_RTO_NO_SYN_RETRANSMISSIONS);
}

TEST(LoopbackConnect, WorksWithTheSystemsOwnAnswerToTheOption) {
  const net::Listening listening = net::ListenOnLoopback(0);
  ASSERT_NE(listening.socket, net::kNoSocket);
  const net::Socket listener(listening.socket);
  EXPECT_EQ(ConnectToLoopback(net::LocalPort(listener.Handle())), 0);
  EXPECT_EQ(ConnectToLoopback(playerdouble::UnusedPort()), WSAECONNREFUSED);
}

}  // namespace
