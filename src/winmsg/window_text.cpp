/*
 * Sizes a buffer from the reported length, then cuts it to what was copied.
 */
#include "winmsg/window_text.h"

namespace winmsg {

std::string WindowText(HWND window) {
  // The extra character holds the terminating null.
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace winmsg
