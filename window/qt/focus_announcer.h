#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "window/qt/description_events.h"

class QWidget;

namespace tremvik {

// Tells a screen reader a short text without moving the focus: the focused
// control of a window takes the text as its accessible description, which a
// screen reader speaks at once for the object it is on. Once the focus has
// left the control, it gets its own description back.
class FocusAnnouncer final : public QObject {
public:
  explicit FocusAnnouncer(QWidget *window);

  void announce(const QString &text);

private:
  void give_back_description();

  QWidget *window_;
  QPointer<QWidget> holder_;
  QString own_description_;
  DescriptionEvents description_events_;
};

} // namespace tremvik
