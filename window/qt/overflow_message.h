#pragma once

class QWidget;

namespace tremvik {

// The overflow message as a Windows-style message box: modal over the
// window, its transient child, one button, and a frame with only a close
// box. Should a window manager minimise it all the same (openbox keeps that
// button on every dialog), it comes back at once with the window behind it;
// whenever the window is activated while it is open, it comes back above the
// window with the keyboard, so that neither can be lost from the screen. On
// Wayland, where a client is never told it was minimised, the box has no
// frame to minimise it from.
void show_overflow_message(QWidget *window);

} // namespace tremvik
