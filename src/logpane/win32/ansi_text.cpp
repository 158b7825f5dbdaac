/*
 * Each conversion calls the system twice: with no buffer to get the length, then to fill a string
 * of that size.
 */
#include "logpane/win32/ansi_text.h"

#include <windows.h>

namespace logpane {

std::wstring Widened(std::string_view text) {
  const int size =
      MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string Narrowed(std::wstring_view wide) {
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  // Counted in bytes, so it can exceed wide.size(): double-byte code pages spend two on some
  // characters.
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                      nullptr, nullptr);
  return text;
}

}  // namespace logpane
