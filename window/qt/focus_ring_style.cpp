#include "window/qt/focus_ring_style.h"

#include <QPainter>
#include <QStyleOption>

#include "window/scheme.h"

namespace tremvik {

namespace {

Rgb rgb_of(const QColor &colour) {
  return {colour.red(), colour.green(), colour.blue()};
}

void draw_ring(const QStyleOption &option, QPalette::ColorRole background, QPainter &painter) {
  if (!(option.state & QStyle::State_HasFocus)) {
    return;
  }
  const Rgb colour = focus_ring_colour(rgb_of(option.palette.color(background)));
  // Just inside the control's own outline, on its background: a button's
  // corners show the window through them, which no colour could stand out
  // from as well as from every scheme's buttons.
  const QRectF outer = QRectF(option.rect).adjusted(1, 1, -1, -1);
  const qreal inset = focus_ring_width / 2.0;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor(colour.red, colour.green, colour.blue), focus_ring_width,
                      Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(outer.adjusted(inset, inset, -inset, -inset));
  painter.restore();
}

} // namespace

// Without a base of its own, the proxy draws with the application's style,
// whichever the desktop chose.
FocusRingStyle::FocusRingStyle() = default;

void FocusRingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const {
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  if (element == PE_PanelLineEdit) {
    draw_ring(*option, QPalette::Base, *painter);
  }
}

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  if (element == CE_PushButton) {
    draw_ring(*option, QPalette::Button, *painter);
  }
}

} // namespace tremvik
