// The values that the log pane's UI Automation provider hands out, made from
// the pane's ANSI text and numbers. Each throws std::bad_alloc when the
// system cannot make it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace logpane::uia {

// `text` in the program's ANSI code page as a BSTR, cut to `maxLength` UTF-16
// units (none: all of it).
BSTR AnsiToBstr(std::string_view text, std::optional<std::size_t> maxLength = std::nullopt);
// `text` in the program's ANSI code page; nothing where it holds a character
// that the code page lacks.
std::optional<std::string> WideToAnsi(const wchar_t* text);
// An array of one object (one reference of its own).
SAFEARRAY* ArrayOf(IUnknown* object);
// An array of numbers, as bounding rectangles are handed out.
SAFEARRAY* ArrayOf(const std::vector<double>& numbers);
// An array of no object.
SAFEARRAY* EmptyObjectArray();

}  // namespace logpane::uia
