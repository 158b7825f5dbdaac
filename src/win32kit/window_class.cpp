/*
 * Looks the class up before registering it, since RegisterClassA fails on a name already
 * registered.
 */
#include "win32kit/window_class.h"

#include <stdexcept>
#include <string>

namespace win32kit {

void RegisterClassOnce(const WNDCLASSA& windowClass) {
  WNDCLASSA existing{};
  // An existing class is kept as it is, even if its other fields differ.
  if (GetClassInfoA(windowClass.hInstance, windowClass.lpszClassName, &existing)) return;
  if (RegisterClassA(&windowClass) == 0)
    throw std::runtime_error(std::string("Cannot register the window class ") +
                             windowClass.lpszClassName + ".");
}

}  // namespace win32kit
