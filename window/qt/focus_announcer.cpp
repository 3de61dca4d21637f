#include "window/qt/focus_announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

namespace tremvik {

FocusAnnouncer::FocusAnnouncer(QWidget *window) : window_(window) {
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *) {
    if (holder_ == nullptr || old != holder_) {
      return;
    }
    // Once the toolkit has told of the new focus: a screen reader then takes
    // the change for an object it has left, and says nothing.
    QMetaObject::invokeMethod(
        this,
        [this, left = QPointer<QWidget>(old)] {
          if (left != nullptr && left == holder_ && QApplication::focusWidget() != left) {
            give_back_description();
          }
        },
        Qt::QueuedConnection);
  });
}

void FocusAnnouncer::announce(const QString &text) {
  QWidget *focused = window_->focusWidget();
  if (focused == nullptr) {
    return;
  }
  if (focused != holder_) {
    give_back_description();
    holder_ = focused;
    own_description_ = focused->accessibleDescription();
  }
  if (focused->accessibleDescription() == text) {
    // The same results again are news all the same.
    QAccessibleEvent event(focused, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  } else {
    focused->setAccessibleDescription(text);
  }
}

void FocusAnnouncer::give_back_description() {
  if (holder_ != nullptr) {
    holder_->setAccessibleDescription(own_description_);
  }
  holder_ = nullptr;
}

} // namespace tremvik
