#include "window/qt/platform_choice.h"

#include <cstdlib>

namespace tremvik {

namespace {

bool set(const char *name) {
  const char *value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

} // namespace

std::string_view chosen_platform(const DesktopEnvironment &desktop) {
  if (desktop.platform_chosen) {
    return {};
  }
  // DISPLAY can name a server this user may not reach (an Xwayland whose
  // authority file is elsewhere, a display left over from another session):
  // Qt then goes on down the list to Wayland rather than stopping.
  if (desktop.x_display && desktop.wayland_display) {
    return "xcb;wayland";
  }
  if (desktop.x_display) {
    return "xcb";
  }
  if (desktop.wayland_display) {
    return "wayland";
  }
  return {};
}

DesktopEnvironment desktop_environment(int argc, char *argv[]) {
  DesktopEnvironment desktop;
  desktop.platform_chosen = set("QT_QPA_PLATFORM");
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    desktop.platform_chosen =
        desktop.platform_chosen || argument == "-platform" || argument == "--platform";
  }
  desktop.wayland_display = set("WAYLAND_DISPLAY");
  desktop.x_display = set("DISPLAY");
  return desktop;
}

} // namespace tremvik
