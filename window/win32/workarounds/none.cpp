// The Win32 face as the dialog manager alone makes it, built with
// TREMVIK_WIN32_WORKAROUNDS=OFF: each workaround's entry point does nothing,
// so that the tests each workaround names show what it repairs.

#include "window/win32/workarounds/default_frame.h"

namespace tremvik {

void frame_default_button(HWND, HWND, int) {}

void frame_focused_button(HWND, HWND) {}

} // namespace tremvik
