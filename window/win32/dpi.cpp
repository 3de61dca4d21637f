/*
 * Finds a window's resolution and the sizes that depend on it. Each per-resolution function of
 * user32 is looked up by name on first use and kept in a static; where it is absent, an older call
 * that knows only the system's resolution answers instead.
 */
#include "window/win32/dpi.h"

#include "window/twips.h"

namespace tremvik::win32 {

namespace {

template <typename Function> Function user32_function(const char *name) {
  // user32 is loaded in every program with a window; the handle needs no
  // release.
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(user32, name)));
}

int system_dpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : standard_dpi;
}

} // namespace

int window_dpi(HWND window) {
  // Windows 10 1607 and later.
  using GetDpiForWindow = UINT(WINAPI *)(HWND);
  static const auto get_dpi_for_window = user32_function<GetDpiForWindow>("GetDpiForWindow");
  if (get_dpi_for_window != nullptr) {
    // The call gives 0 for a window handle that is not valid; the system's figure then serves.
    if (const UINT dpi = get_dpi_for_window(window); dpi > 0) {
      return static_cast<int>(dpi);
    }
  }
  return system_dpi();
}

SIZE window_size_for_client(SIZE client, DWORD style, DWORD ex_style, int dpi) {
  // The call moves the edges outward from a client area at the origin. A 400 by 300 client with 8
  // px borders and 31 px on top becomes -8, -31, 408, 308, so the size is 416 by 339.
  RECT frame{0, 0, client.cx, client.cy};
  using AdjustWindowRectExForDpi = BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT);
  static const auto adjust_for_dpi =
      user32_function<AdjustWindowRectExForDpi>("AdjustWindowRectExForDpi");
  if (adjust_for_dpi == nullptr ||
      !adjust_for_dpi(&frame, style, FALSE, ex_style, static_cast<UINT>(dpi))) {
    AdjustWindowRectEx(&frame, style, FALSE, ex_style);
  }
  return {frame.right - frame.left, frame.bottom - frame.top};
}

int system_metric(int index, int dpi) {
  using GetSystemMetricsForDpi = int(WINAPI *)(int, UINT);
  static const auto for_dpi = user32_function<GetSystemMetricsForDpi>("GetSystemMetricsForDpi");
  if (for_dpi != nullptr) {
    return for_dpi(index, static_cast<UINT>(dpi));
  }
  return GetSystemMetrics(index);
}

} // namespace tremvik::win32
