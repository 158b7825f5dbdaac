// The native Linux player of tests/native_peer, started from a test under
// Wine. Only a native peer sees whether the client resets a connection: a
// Winsock peer under Wine reads a reset as an orderly end.
#pragma once

#include <windows.h>

#include <string>

#include "win32kit/owners.h"

namespace e2e {

class NativePeer {
 public:
  // Starts the peer beside the test program for `rounds` connections, one
  // after the other, and waits until it listens on the player's port.
  explicit NativePeer(int rounds);
  NativePeer(const NativePeer&) = delete;
  NativePeer& operator=(const NativePeer&) = delete;

  // Its report of the next connection: "end=orderly received=TEXT" or
  // "end=reset received=TEXT", CR and LF in TEXT written as \r and \n; what
  // came, or nothing, when no whole line came in time.
  std::string NextReport(DWORD timeoutMs = 30000);

 private:
  // The file that holds its standard output. Wine starts a Linux program
  // with no process handle:
  // the peer ends by itself after its rounds, or with the test's Wine run.
  win32kit::Handle output_;
  std::string pending_;
};

}  // namespace e2e
