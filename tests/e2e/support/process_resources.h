// What a running program holds of the system, read from outside: the counts
// that grow when it leaks.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "support/client_process.h"

namespace e2e {

struct ProcessResources {
  // GetGuiResources; nothing where the system does not answer it (Wine 8
  // leaves it unimplemented).
  std::optional<DWORD> gdiObjects;
  std::optional<DWORD> userObjects;
  // Nothing where the system gives 0 (Wine 8).
  std::optional<DWORD> handles;
  DWORD threads = 0;
  // The program's windows, top-level and child: the USER objects that Wine
  // lets one count.
  DWORD windows = 0;
};

ProcessResources ResourcesOf(const ClientProcess& client);
std::string Describe(const ProcessResources& resources);

}  // namespace e2e
