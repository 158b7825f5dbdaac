// The few functions of uiautomationcore.dll that the log pane's provider
// calls, looked up when first needed: the program starts where the DLL is
// missing, and its pane then serves screen readers through the edit
// control's proxy alone.
#pragma once

#include <windows.h>

#include "logpane/win32/uia_interfaces.h"

namespace logpane::uia {

struct CoreFunctions {
  LRESULT(WINAPI* returnRawElementProvider)
  (HWND window, WPARAM wParam, LPARAM lParam, IRawElementProviderSimple* provider) = nullptr;
  HRESULT(WINAPI* hostProviderFromHwnd)(HWND window, IRawElementProviderSimple** host) = nullptr;
  HRESULT(WINAPI* raiseAutomationEvent)
  (IRawElementProviderSimple* provider, EVENTID event) = nullptr;
  HRESULT(WINAPI* disconnectProvider)(IRawElementProviderSimple* provider) = nullptr;
  HRESULT(WINAPI* getReservedNotSupportedValue)(IUnknown** value) = nullptr;
};

// The functions found, null where the DLL or a function is missing. Tests
// put a function of their own in raiseAutomationEvent to count the events.
CoreFunctions& Core();

}  // namespace logpane::uia
