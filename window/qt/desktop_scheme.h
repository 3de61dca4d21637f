#pragma once

#include <QPalette>

#include <span>

#include "window/scheme.h"

class QWidget;

namespace tremvik {

// The desktop's colours as Qt's palette holds them: a dialog's face is the
// Window role, a field is Base.
SystemColours system_colours(const QPalette &palette);

// The scheme for the application's palette now, and the desktop's own
// high-contrast setting.
Scheme desktop_scheme(bool setting_asks_high_contrast);

// Paints the calculator window, its labels and its boxes in the desktop's
// scheme, and again whenever the desktop's palette or its high-contrast
// setting changes while it runs.
// `controls` are the window's controls by their row of the control table,
// which tells a label from the heading. Buttons and the message box keep the
// desktop's own palette: they draw their own backgrounds.
void paint_in_desktop_scheme(QWidget *window, std::span<QWidget *const> controls);

} // namespace tremvik
