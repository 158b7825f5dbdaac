/*
 * Counts what another process holds by querying it from outside. ResourcesOf finds the process
 * through the client's window, asks the system for its GUI object and handle counts, then takes
 * threads from a process snapshot and windows from an enumeration. The figures are read one after
 * another, so they do not describe a single instant. Counts the system does not answer stay empty,
 * and Describe prints them as such.
 */
#include "support/process_resources.h"

#include <tlhelp32.h>

#include <stdexcept>

namespace e2e {
namespace {

struct WindowCount {
  DWORD processId;
  DWORD count = 0;
};

// EnumChildWindows also visits the children of children, so this needs no recursion of its own.
BOOL CALLBACK CountChild(HWND, LPARAM data) {
  ++reinterpret_cast<WindowCount*>(data)->count;
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM data) {
  auto* counted = reinterpret_cast<WindowCount*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // Ownership is tested on the top-level window alone; its descendants are counted without asking
  // for their process.
  if (owner == counted->processId) {
    ++counted->count;
    EnumChildWindows(window, CountChild, data);
  }
  return TRUE;
}

DWORD ThreadsOf(DWORD processId) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) throw std::runtime_error("no process snapshot");
  PROCESSENTRY32 entry{};
  // Process32First fails unless dwSize is set beforehand.
  entry.dwSize = sizeof entry;
  DWORD threads = 0;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (entry.th32ProcessID == processId) threads = entry.cntThreads;
  }
  CloseHandle(snapshot);
  return threads;
}

std::optional<DWORD> GuiResources(HANDLE process, DWORD kind) {
  // A return of 0 can mean no objects or a failure. Clearing the last error first lets the check
  // below tell them apart.
  SetLastError(0);
  const DWORD count = GetGuiResources(process, kind);
  if (count == 0 && GetLastError() != 0) return std::nullopt;
  return count;
}

}  // namespace

ProcessResources ResourcesOf(const ClientProcess& client) {
  DWORD processId = 0;
  GetWindowThreadProcessId(client.Window(), &processId);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId);
  if (process == nullptr) throw std::runtime_error("cannot open the program's process");
  ProcessResources resources;
  resources.gdiObjects = GuiResources(process, GR_GDIOBJECTS);
  resources.userObjects = GuiResources(process, GR_USEROBJECTS);
  DWORD handles = 0;
  if (GetProcessHandleCount(process, &handles) && handles > 0) resources.handles = handles;
  CloseHandle(process);
  resources.threads = ThreadsOf(processId);
  WindowCount windows{processId};
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&windows));
  resources.windows = windows.count;
  return resources;
}

std::string Describe(const ProcessResources& resources) {
  const auto count = [](const std::optional<DWORD>& value) {
    return value ? std::to_string(*value) : std::string("not answered");
  };
  return "GDI objects " + count(resources.gdiObjects) + ", USER objects " +
         count(resources.userObjects) + ", handles " + count(resources.handles) + ", threads " +
         std::to_string(resources.threads) + ", windows " + std::to_string(resources.windows);
}

}  // namespace e2e
