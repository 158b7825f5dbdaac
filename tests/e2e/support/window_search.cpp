/*
 * Passes a stack-held Search through EnumWindows to a callback that records the match.
 */
#include "support/window_search.h"

namespace e2e {
namespace {

struct Search {
  DWORD processId;
  const std::function<bool(HWND)>* matches;
  HWND found;
};

BOOL CALLBACK Visit(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  // The process check comes first, so `matches` sees no other program's windows.
  if (processId != search->processId || !(*search->matches)(window)) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

HWND FindProcessWindow(DWORD processId, const std::function<bool(HWND)>& matches) {
  Search search{processId, &matches, nullptr};
  // The result is ignored: stopping at a match also makes it FALSE.
  EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace e2e
