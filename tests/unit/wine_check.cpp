/*
 * Detects Wine by looking in ntdll.dll for an export that Windows lacks.
 */
#include "wine_check.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace testpeer {

bool RunningUnderWine() {
#ifdef _WIN32
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
#else
  return false;
#endif
}

}  // namespace testpeer
