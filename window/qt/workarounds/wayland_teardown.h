#pragma once

namespace tremvik {

// Workaround for a behaviour of Qt 6.4.2 (no Qt bug report found): its
// Wayland display, torn down with the application, now and then waits
// forever for its event thread, which is itself waiting to read from the
// compositor: the window is gone, the process stays. Nothing is kept beyond
// the window, so on Wayland the program ends here with `status`, as it would
// a moment later; elsewhere this returns.
//
// Proved by e2e_wayland (Exit ends the program within its bounded wait),
// though only now and then: the hang is a race. It can go when Debian's Qt
// is 6.5 or later and e2e_wayland passes repeatedly with
// TREMVIK_QT_WORKAROUNDS=OFF.
void end_before_wayland_teardown(int status);

} // namespace tremvik
