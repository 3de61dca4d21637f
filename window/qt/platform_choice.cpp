#include "window/qt/platform_choice.h"

#include <cstdlib>

namespace tremvik {

namespace {

bool set(const char *name) {
  const char *value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Whether the session names GNOME or KDE among its desktops.
bool keeps_dialogs_over_their_windows(std::string_view desktops) {
  while (!desktops.empty()) {
    const std::size_t colon = desktops.find(':');
    const std::string_view desktop = desktops.substr(0, colon);
    if (desktop == "GNOME" || desktop == "KDE") {
      return true;
    }
    desktops = colon == std::string_view::npos ? std::string_view{} : desktops.substr(colon + 1);
  }
  return false;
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
    return keeps_dialogs_over_their_windows(desktop.current_desktop) ? "wayland;xcb"
                                                                     : "xcb;wayland";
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
  if (const char *desktops = std::getenv("XDG_CURRENT_DESKTOP")) {
    desktop.current_desktop = desktops;
  }
  return desktop;
}

} // namespace tremvik
