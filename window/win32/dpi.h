#pragma once

// The resolution a window is drawn at. The manifest makes the program aware
// of each monitor's resolution (per-monitor v2 from Windows 10 1703 on,
// per-monitor on 8.1, the system's on 7), so the window lays itself out in
// device pixels at the figure these functions give. The newer functions are
// looked up at run time: the same .exe runs on Windows 7.

#include <windows.h>

namespace tremvik::win32 {

// The dots per inch of the monitor the window is on, or of the system where
// Windows knows no per-window figure.
int window_dpi(HWND window);

// The outer size of a window whose client area is `client` at `dpi`.
SIZE window_size_for_client(SIZE client, DWORD style, DWORD ex_style, int dpi);

// A system metric (an icon's size) at a resolution.
int system_metric(int index, int dpi);

} // namespace tremvik::win32
