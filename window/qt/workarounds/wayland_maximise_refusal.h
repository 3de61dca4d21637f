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
// the program dies with every figure typed.
//
// Qt's request is refused at once: unset_maximized follows set_maximized,
// mostly in the same batch, so that the compositor configures the normal
// state alone. Should the compositor configure the maximised state before it
// reads the refusal, the window takes that size for a moment: until the
// compositor has answered, the window's maximum size is lifted, and then
// fixed again.
//
// Proved by window_wayland_maximise_tests (tests/qt/wayland_maximise_test.cpp,
// on a headless weston). It can go when Debian's Qt title bar offers no
// maximise to a window whose minimum and maximum sizes are equal and that
// test passes with TREMVIK_QT_WORKAROUNDS=OFF.
//
// Does nothing off Wayland, or where the build found no Wayland client
// headers.
void refuse_maximise_on_wayland(QWidget *window);

} // namespace tremvik
