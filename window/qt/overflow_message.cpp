#include "window/qt/overflow_message.h"

#include <QEvent>
#include <QLabel>
#include <QMessageBox>

#include "window/qt/qt_text.h"
#include "window/window_look.h"

namespace tremvik {

namespace {

constexpr Qt::WindowFlags message_flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                          Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                          Qt::WindowCloseButtonHint;

class StaysOnScreen final : public QObject {
public:
  explicit StaysOnScreen(QWidget *window) : window_(window) {}

  bool eventFilter(QObject *watched, QEvent *event) override {
    auto *message = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::WindowStateChange && message != nullptr &&
        message->isMinimized()) {
      // After the window manager has finished with the state change.
      QMetaObject::invokeMethod(
          message,
          [message, window = window_] {
            if (window->isMinimized()) {
              window->showNormal();
            }
            message->showNormal();
            message->raise();
            message->activateWindow();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

private:
  QWidget *window_;
};

} // namespace

void show_overflow_message(QWidget *window) {
  // The button is Qt's own OK, which Qt's translation calls "确定".
  QMessageBox message(QMessageBox::Critical, qt_text(overflow_title), qt_text(overflow_message),
                      QMessageBox::Ok, window, message_flags);
  // What a screen reader says for the text: the same words, as sentences.
  if (auto *text = message.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
    text->setAccessibleName(qt_text(overflow_message_spoken));
  }
  StaysOnScreen stays(window);
  message.installEventFilter(&stays);
  message.exec();
}

} // namespace tremvik
