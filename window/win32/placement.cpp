#include "window/win32/placement.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <vector>

namespace tremvik::win32 {

namespace {

struct Search {
  HWND self;
  std::wstring_view window_class;
  std::vector<POINT> corners;
};

BOOL CALLBACK note_corner(HWND window, LPARAM search_address) {
  auto &search = *reinterpret_cast<Search *>(search_address);
  // Room for a class name of ours and more, so that a longer one differs.
  wchar_t name[64]{};
  const int length = GetClassNameW(window, name, static_cast<int>(std::size(name)));
  if (window == search.self || !IsWindowVisible(window) ||
      std::wstring_view(name, static_cast<std::size_t>(length)) != search.window_class) {
    return TRUE;
  }
  // A minimised window counts where it comes back to: its place before it
  // was minimised, which Windows gives relative to the work area of its
  // monitor.
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  RECT frame{};
  if (IsIconic(window) && GetWindowPlacement(window, &placement)) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&placement.rcNormalPosition, MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    search.corners.push_back(
        {placement.rcNormalPosition.left + monitor.rcWork.left - monitor.rcMonitor.left,
         placement.rcNormalPosition.top + monitor.rcWork.top - monitor.rcMonitor.top});
  } else if (GetWindowRect(window, &frame)) {
    search.corners.push_back({frame.left, frame.top});
  }
  return TRUE;
}

// Whether a window's corner at `corner` would hide the title bar of one at
// `other`: nearer than a title bar in both directions.
bool covers(POINT corner, POINT other, int step) {
  return std::abs(corner.x - other.x) < step && std::abs(corner.y - other.y) < step;
}

} // namespace

void place_on_work_area(HWND window, const wchar_t *window_class) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT &work = monitor.rcWork;
  RECT frame{};
  GetWindowRect(window, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // The height of the title bar with the frame above it, as this window has
  // them at its resolution: the step of the cascade.
  POINT client{0, 0};
  ClientToScreen(window, &client);
  const int step = std::max(static_cast<int>(client.y - frame.top), 1);

  Search search{window, window_class, {}};
  EnumWindows(note_corner, reinterpret_cast<LPARAM>(&search));
  POINT corner{work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2};
  // Bounded by the windows there are: where they leave no free place, the
  // last one tried stands.
  for (std::size_t tries = 0; tries < search.corners.size(); ++tries) {
    bool taken = false;
    for (const POINT other : search.corners) {
      taken = taken || covers(corner, other, step);
    }
    if (!taken) {
      break;
    }
    corner = {corner.x + step, corner.y + step};
    if (corner.x + width > work.right || corner.y + height > work.bottom) {
      corner = {work.left, work.top};
    }
  }
  SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace tremvik::win32
