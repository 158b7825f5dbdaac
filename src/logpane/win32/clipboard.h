// The log's text on the clipboard: 8-bit text of the ANSI code page beside
// its Unicode form, so that programs that read either get every character.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace logpane {

// Puts `text` on the clipboard as CF_TEXT and CF_UNICODETEXT; nothing when
// `text` is empty or the clipboard cannot be opened.
void CopyToClipboard(HWND owner, std::string_view text);
// The clipboard's text in the ANSI code page: from CF_UNICODETEXT where it
// is there, else CF_TEXT; empty when the clipboard holds no text.
std::string ClipboardText(HWND owner);
bool ClipboardHasText();

}  // namespace logpane
