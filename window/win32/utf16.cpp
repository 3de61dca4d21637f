/*
 * Each conversion asks Windows twice, first without a buffer for the length, then for the text
 * into a string of that size.
 */
#include "window/win32/utf16.h"

namespace tremvik::win32 {

std::wstring to_utf16(std::string_view utf8) {
  // Windows rejects a length of 0 as an error, so empty text never reaches it.
  if (utf8.empty()) {
    return {};
  }
  const int size = static_cast<int>(utf8.size());
  // The explicit size keeps a terminating NUL out of the count: the six bytes of "宋体" give 2.
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring utf16(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, utf16.data(), length);
  return utf16;
}

std::string to_utf8(std::wstring_view utf16) {
  if (utf16.empty()) {
    return {};
  }
  const int size = static_cast<int>(utf16.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::wstring window_text(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)), L'\0');
  // GetWindowTextW writes the terminating NUL too, which the string holds
  // beyond its size.
  const int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1);
  // GetWindowTextLengthW may report more than the text holds; cutting to the copied count drops
  // the leftover NULs.
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

std::string window_text_utf8(HWND window) {
  return to_utf8(window_text(window));
}

} // namespace tremvik::win32
