#pragma once

class QWidget;

namespace tremvik {

// The overflow message as a Windows-style message box: modal over the
// window, one button, and a frame with only a close box. Should a window
// manager minimise it all the same (openbox keeps that button on every
// dialog), it comes back at once with the window behind it, so that neither
// can be lost from the screen. On Wayland, where a client is never told it
// was minimised, the box has no frame to minimise it from.
void show_overflow_message(QWidget *window);

} // namespace tremvik
