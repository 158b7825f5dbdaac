/*
 * Carries text to and from the system clipboard, held open just as long as an OpenedClipboard
 * lives. Copying converts the text first, then opens, empties and fills the clipboard in both
 * formats. Reading prefers the Unicode form and narrows it.
 */
#include "logpane/win32/clipboard.h"

#include <cstring>
#include <cwchar>

#include "logpane/win32/ansi_text.h"

namespace logpane {
namespace {

class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  // A copy would close the clipboard a second time.
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  explicit operator bool() const { return open_; }

 private:
  bool open_;
};

// Hands `size` bytes to the clipboard as `format`; the clipboard owns them
// once it took them.
void Put(UINT format, const void* bytes, std::size_t size) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (memory == nullptr) return;
  std::memcpy(GlobalLock(memory), bytes, size);
  GlobalUnlock(memory);
  if (SetClipboardData(format, memory) == nullptr) GlobalFree(memory);
}

}  // namespace

void CopyToClipboard(HWND owner, std::string_view text) {
  if (text.empty()) return;
  // A view need not end in NUL; the string's c_str() does, and Put copies that NUL too: "ab" goes
  // out as 3 bytes, and as 6 in UTF-16.
  const std::string bytes(text);
  const std::wstring wide = Widened(text);
  const OpenedClipboard clipboard(owner);
  if (!clipboard) return;
  EmptyClipboard();
  Put(CF_TEXT, bytes.c_str(), bytes.size() + 1);
  Put(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
}

std::string ClipboardText(HWND owner) {
  const OpenedClipboard clipboard(owner);
  if (!clipboard) return {};
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    std::wstring wide;
    if (const auto* characters = static_cast<const wchar_t*>(GlobalLock(data))) {
      // The block's size bounds the search for the NUL: 10 bytes give at most 5 characters, even
      // if none is a NUL.
      wide.assign(characters, wcsnlen(characters, GlobalSize(data) / sizeof(wchar_t)));
      GlobalUnlock(data);
    }
    return Narrowed(wide);
  }
  std::string text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
      text.assign(bytes, strnlen(bytes, GlobalSize(data)));
      GlobalUnlock(data);
    }
  }
  return text;
}

bool ClipboardHasText() {
  return IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT);
}

}  // namespace logpane
