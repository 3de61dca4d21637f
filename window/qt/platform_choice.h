#pragma once

#include <string>
#include <string_view>

namespace tremvik {

// What the environment says of the desktop the program starts on.
struct DesktopEnvironment {
  // QT_QPA_PLATFORM, or a -platform argument: the user's own choice.
  bool platform_chosen = false;
  bool wayland_display = false;
  bool x_display = false;
  // XDG_CURRENT_DESKTOP: the desktops the session names, colon-separated
  // ("GNOME", "ubuntu:GNOME", "KDE", "sway").
  std::string current_desktop;
};

// The Qt platform the window runs on, or empty to leave Qt its own choice.
//
// The window is drawn for fixed X geometry: on X11 every window manager
// frames it as it asks, fixed size with no maximise, its icon from
// _NET_WM_ICON, and tells when the message box is minimised, so that it can
// be brought back. Through Xwayland, though, a compositor that scales its
// output (1.25, 1.5, 2) scales the window's 1x picture up and blurs it, where
// natively Qt 6.4 draws at the next whole scale and the compositor takes
// that down: at 1.5 on sway the variance of the Laplacian is 1,223 through
// Xwayland and 1,880 natively (bench/wayland_sharpness).
//
// So GNOME and KDE Plasma sessions take Wayland, with Xwayland after it:
// mutter and KWin stack a dialog over its parent and let a program's active
// window hand the keyboard to its dialog, and the window refuses Qt's own
// title bar's maximise. Other
// Wayland desktops keep Xwayland first: sway raises a native window over its
// message at any click and will not bring the message back, and weston's
// headless tests are the only evidence for the rest. Where only Wayland is
// reachable it is Wayland, and where the X server turns the program away,
// Wayland after it. A platform the user chose is kept.
std::string_view chosen_platform(const DesktopEnvironment &desktop);

// Reads the environment and the command line as they are at start.
DesktopEnvironment desktop_environment(int argc, char *argv[]);

} // namespace tremvik
