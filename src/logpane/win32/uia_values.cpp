#include "logpane/win32/uia_values.h"

#include <new>

#include "logpane/win32/ansi_text.h"

namespace logpane::uia {
namespace {

SAFEARRAY* NewArray(VARTYPE type, std::size_t count) {
  SAFEARRAY* array = SafeArrayCreateVector(type, 0, static_cast<ULONG>(count));
  if (array == nullptr) throw std::bad_alloc();
  return array;
}

}  // namespace

BSTR AnsiToBstr(std::string_view text, std::optional<std::size_t> maxLength) {
  // No code page takes more than 4 bytes for a UTF-16 unit: the bytes past
  // these cannot reach the result, and a character cut in two at the end
  // lies past it too.
  if (maxLength && *maxLength < text.size() / 4) text = text.substr(0, 4 * *maxLength + 4);
  std::wstring wide = Widened(text);
  if (maxLength && *maxLength < wide.size()) wide.resize(*maxLength);
  BSTR result = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (result == nullptr) throw std::bad_alloc();
  return result;
}

std::optional<std::string> WideToAnsi(const wchar_t* text) {
  const int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string ansi(static_cast<std::size_t>(length), '\0');
  // A UTF-8 code page has every character, and takes no question about them.
  BOOL defaultUsed = FALSE;
  WideCharToMultiByte(CP_ACP, 0, text, -1, ansi.data(), length, nullptr,
                      GetACP() == CP_UTF8 ? nullptr : &defaultUsed);
  if (defaultUsed) return std::nullopt;
  ansi.pop_back();  // the NUL
  return ansi;
}

SAFEARRAY* ArrayOf(IUnknown* object) {
  SAFEARRAY* array = NewArray(VT_UNKNOWN, 1);
  LONG index = 0;
  SafeArrayPutElement(array, &index, object);
  return array;
}

SAFEARRAY* ArrayOf(const std::vector<double>& numbers) {
  SAFEARRAY* array = NewArray(VT_R8, numbers.size());
  for (LONG index = 0; index < static_cast<LONG>(numbers.size()); ++index) {
    double number = numbers[static_cast<std::size_t>(index)];
    SafeArrayPutElement(array, &index, &number);
  }
  return array;
}

SAFEARRAY* EmptyObjectArray() { return NewArray(VT_UNKNOWN, 0); }

}  // namespace logpane::uia
