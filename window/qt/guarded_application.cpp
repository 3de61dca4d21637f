#include "window/qt/guarded_application.h"

#include <QMessageBox>

#include "window/qt/qt_text.h"
#include "window/window_look.h"

namespace tremvik {

bool GuardedApplication::notify(QObject *receiver, QEvent *event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    // Told once: the events the message box itself runs may fail again.
    if (!failed_) {
      failed_ = true;
      QMessageBox::critical(nullptr, qt_text(window_title), qt_text(fatal_error_message));
      exit(1);
    }
    return true;
  }
}

} // namespace tremvik
