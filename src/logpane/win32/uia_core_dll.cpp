/*
 * The first call of Core loads the DLL and fills a table of function pointers by name; later calls
 * return that same table.
 */
#include "logpane/win32/uia_core_dll.h"

namespace logpane::uia {
namespace {

template <typename Function>
void Find(HMODULE dll, const char* name, Function& function) {
  // The field's own type decides the cast, so nothing checks it against the DLL's function. A name
  // not found stores null, and each pointer needs its own test before a call.
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

CoreFunctions Load() {
  CoreFunctions functions;
  const HMODULE dll = LoadLibraryA("uiautomationcore.dll");
  if (dll == nullptr) return functions;
  Find(dll, "UiaReturnRawElementProvider", functions.returnRawElementProvider);
  Find(dll, "UiaHostProviderFromHwnd", functions.hostProviderFromHwnd);
  Find(dll, "UiaRaiseAutomationEvent", functions.raiseAutomationEvent);
  Find(dll, "UiaDisconnectProvider", functions.disconnectProvider);
  Find(dll, "UiaGetReservedNotSupportedValue", functions.getReservedNotSupportedValue);
  return functions;
}

}  // namespace

CoreFunctions& Core() {
  // Kept for the process's life: providers handed out may be called until it ends.
  static CoreFunctions functions = Load();
  return functions;
}

}  // namespace logpane::uia
