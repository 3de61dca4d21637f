#pragma once

#include <QProxyStyle>

namespace tremvik {

// The desktop's own style, with a ring that shows at a glance which box or
// button has the focus. Qt's Fusion style marks a focused box by a 1-pixel
// border of another colour only, and draws a focused button exactly as it
// draws the default button while the focus is in a box, so that two controls
// look focused. The ring is drawn inside the control's rectangle, so the
// layout stays as the table places it; its colour follows the control's
// palette, and so the desktop's scheme (window/scheme.h).
class FocusRingStyle final : public QProxyStyle {
public:
  FocusRingStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget = nullptr) const override;
};

} // namespace tremvik
