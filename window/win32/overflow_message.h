#pragma once

#include <windows.h>

namespace tremvik::win32 {

// The modal error box for an overflow, owned by the window: the error icon,
// the title and text of the window's look, and one button "确定". The
// system's own message box is used, so it reads, copies (Ctrl+C) and speaks
// as every Windows message box does; only its button's caption is set, since
// MessageBoxW says "OK" on Windows of other languages.
void show_overflow_message(HWND owner);

} // namespace tremvik::win32
