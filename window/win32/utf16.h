#pragma once

// The one place where the window's UTF-8 texts meet the UTF-16 of the Win32
// API. The sheet and the table speak UTF-8; every call into Windows takes
// its text through here and nowhere else.

#include <windows.h>

#include <string>
#include <string_view>

namespace tremvik::win32 {

std::wstring to_utf16(std::string_view utf8);

// A lone surrogate (which a paste can bring) becomes U+FFFD.
std::string to_utf8(std::wstring_view utf16);

// The text a window holds, as UTF-16 and as UTF-8.
std::wstring window_text(HWND window);
std::string window_text_utf8(HWND window);

} // namespace tremvik::win32
