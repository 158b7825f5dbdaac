// The TCP link as the tests drive it and read it: its two buttons, and the
// log lines that its connects and its ends leave.
#pragma once

#include <string>

#include "main_form_design.h"
#include "support/client_process.h"

namespace e2e {

inline const std::string kConnected = "Connected\r\n";
inline const std::string kDisconnected = "Disconnected\r\n";
// What the reader logs when its read fails and it closes the link itself.
inline const std::string kReaderGivesUp = "Read Error\r\nDisconnected\r\n";
// The player's orderly close with no unfinished line: the link reports the
// end inside the read, then the reader gives up.
inline const std::string kPlayerClosed = kDisconnected + kReaderGivesUp;

inline void Connect(const ClientProcess& client) {
  client.ClickAndWait(main_form::kTCPConnectButton.id);
}
inline void Disconnect(const ClientProcess& client) {
  client.ClickAndWait(main_form::kTCPDisconnectButton.id);
}

}  // namespace e2e
