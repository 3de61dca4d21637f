#include "window/win32/fatal_error.h"

#include <string>

#include "window/win32/utf16.h"
#include "window/window_look.h"

namespace tremvik::win32 {

void show_failure(HWND owner, std::string_view utf8_text) {
  const std::wstring title = to_utf16(window_title);
  const std::wstring text = to_utf16(utf8_text);
  MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR | MB_APPLMODAL);
}

void end_on_fatal_error(HWND owner) noexcept {
  try {
    show_failure(owner, fatal_error_message);
  } catch (...) {
    // No memory left even for the message: the status says it.
  }
  ExitProcess(failure_status);
}

} // namespace tremvik::win32
