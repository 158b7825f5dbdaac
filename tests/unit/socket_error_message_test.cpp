/*
 * Checks the message built for a socket error number: a fixed form with the number, CR LF, then
 * the text kept for that number, if there is one.
 */
#include <gtest/gtest.h>

#include "tcplink/link_error.h"

namespace {

TEST(SocketErrorMessage, NumberCrLfAndTheNumbersText) {
  struct Case {
    int number;
    const char* message;
  };
  // Texts must match to the byte: 10035 ends in a blank after its full stop, and 10066 has no full
  // stop.
  const Case cases[] = {
      {10004, "Socket Error # 10004\r\nInterrupted system call."},
      {10035, "Socket Error # 10035\r\nOperation would block. "},
      {10053, "Socket Error # 10053\r\nSoftware caused connection abort."},
      {10054, "Socket Error # 10054\r\nConnection reset by peer."},
      {10058, "Socket Error # 10058\r\nCannot send or receive after socket is closed."},
      {10061, "Socket Error # 10061\r\nConnection refused."},
      {10066, "Socket Error # 10066\r\nDirectory not empty"},
      // Numbers without a text keep the form, with nothing after the CR LF.
      {10000, "Socket Error # 10000\r\n"},
      {10067, "Socket Error # 10067\r\n"},
      {11001, "Socket Error # 11001\r\n"},
      {0, "Socket Error # 0\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(tcplink::SocketErrorMessage(c.number), c.message);
}

}  // namespace
