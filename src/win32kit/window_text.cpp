#include "win32kit/window_text.h"

#include "win32kit/bounded_send.h"

namespace win32kit {

std::string WindowText(HWND window) {
  const auto length = SendBounded(window, WM_GETTEXTLENGTH);
  if (!length || *length <= 0) return {};
  // The length is an upper bound in double-byte code pages; the copy says
  // how much there was.
  std::string text(static_cast<std::size_t>(*length) + 1, '\0');
  const auto copied =
      SendBounded(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied ? static_cast<std::size_t>(*copied) : 0);
  return text;
}

}  // namespace win32kit
