// Waiting on the program's message log from outside, also across its close.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "support/client_process.h"

namespace e2e {

// True once the whole log reads `expected`; false when the time ran out.
bool LogBecomes(const ClientProcess& client, const std::string& expected, DWORD timeoutMs = 10000);

// True when the whole log still reads `expected` after a while. The while is
// longer than the reader's wait slice and pause, so a line the reader was
// about to post has had its chance to show.
bool LogStays(const ClientProcess& client, const std::string& expected, DWORD forMs = 400);

// Closes the main window and returns the log as the close left it, just
// before the program ends; nothing when the program ended first.
std::optional<std::string> CloseAndReadLog(ClientProcess& client);

}  // namespace e2e
