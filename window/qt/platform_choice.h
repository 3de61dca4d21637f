#pragma once

#include <string_view>

namespace tremvik {

// What the environment says of the desktop the program starts on.
struct DesktopEnvironment {
  // QT_QPA_PLATFORM, or a -platform argument: the user's own choice.
  bool platform_chosen = false;
  bool wayland_display = false;
  bool x_display = false;
};

// The Qt platform the window runs on, or empty to leave Qt its own choice.
//
// The window is drawn for fixed X geometry: on X11, and through Xwayland on
// a Wayland desktop, every compositor's window manager (mutter, KWin, sway,
// weston) frames it as it asks, fixed size with no maximise, its icon from
// _NET_WM_ICON, and tells when the message box is minimised, so that it can
// be brought back. Natively, compositors that leave the frame to the client
// (mutter, weston) get Qt's own title bar with a maximise button, and none
// says when a window is minimised. So where an X server is reachable the
// window takes it; on a Wayland desktop without one, Wayland itself, and on
// one whose X server turns the program away, Wayland after it. A platform
// the user chose is kept.
std::string_view chosen_platform(const DesktopEnvironment &desktop);

// Reads the environment and the command line as they are at start.
DesktopEnvironment desktop_environment(int argc, char *argv[]);

} // namespace tremvik
