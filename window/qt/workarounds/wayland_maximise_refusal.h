#pragma once

class QWidget;

namespace tremvik {

// Workaround for a behaviour of Qt 6.4.2 (no Qt bug report found): its own
// Wayland title bar (its "bradient" decoration,
// drawn where the compositor leaves the frame to the client: weston,
// mutter). Its maximise button, and a double click on it, ask the compositor
// to maximise whatever the window's flags and its fixed size say; the
// compositor answers with a configure of the whole output, which Qt
// acknowledges at the fixed size, and weston ends the connection for that:
// the program dies with every figure typed. The same comes of a maximise the
// compositor asks of its own accord (weston's Super+Shift+M).
//
// Qt's request is refused at once: unset_maximized follows set_maximized,
// mostly in the same batch, so that the compositor configures the normal
// state alone. Where the compositor configures the maximised state all the
// same (before it reads the refusal, or of its own accord), the window takes
// that size for a moment: Qt's bound of a configure's size is lifted while it
// applies each configure, and kept lifted until the compositor has
// configured the normal state again, without the compositor ever hearing of
// another maximum size. Other configures (a fullscreen) are taken at the
// fixed size, as Qt takes them itself.
//
// Proved by window_wayland_maximise_tests (tests/qt/wayland_maximise_test.cpp,
// on a headless weston, Qt's request) and e2e_weston (tests/e2e/weston_test.sh,
// the title bar clicked and weston's binding pressed). It can go when
// Debian's Qt title bar offers no maximise to a window whose minimum and
// maximum sizes are equal, Qt takes a compositor's maximise of such a window
// at the configured size, and both tests pass with TREMVIK_QT_WORKAROUNDS=OFF.
//
// Does nothing off Wayland, or where the build found no Wayland client
// headers.
void refuse_maximise_on_wayland(QWidget *window);

} // namespace tremvik
