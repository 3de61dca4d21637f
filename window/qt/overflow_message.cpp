#include "window/qt/overflow_message.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>

#include <algorithm>
#include <cmath>

#include "window/qt/qt_text.h"
#include "window/window_look.h"

namespace tremvik {

namespace {

constexpr Qt::WindowFlags message_flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                          Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                          Qt::WindowCloseButtonHint;

// On Wayland no compositor tells a client that its window was minimised, so
// the box could not come back by itself: there it has no title bar to be
// minimised from. Qt's own title bar (mutter, weston) offers minimise and
// maximise whatever the flags ask, and a frame drawn by the compositor
// (KWin) offers minimise; without a frame neither is asked for. The box
// stays modal over the window and is answered by its button, Enter or Esc.
Qt::WindowFlags message_flags_here() {
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    // Alone: with any button hint beside it, Qt drops it and keeps the frame.
    return Qt::Dialog | Qt::FramelessWindowHint;
  }
  return message_flags;
}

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

// Qt's message box lets a text wider than about half the screen wrap, and
// then gives its label only that width, whatever it holds: at a large scale
// or in a wide face the last characters of a sentence go onto a line of
// their own. The label is given at least the room of its widest line, in its
// own font, so each line of the message stays whole.
void keep_lines_whole(QMessageBox &message) {
  auto *label = message.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
  if (label == nullptr) {
    return;
  }
  const QFontMetricsF metrics(label->font());
  qreal widest = 0;
  for (const QString &line : label->text().split(QLatin1Char('\n'))) {
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  const QMargins margins = label->contentsMargins();
  label->setMinimumWidth(static_cast<int>(std::ceil(widest)) + 1 + margins.left() +
                         margins.right() + 2 * label->margin());
}

} // namespace

void show_overflow_message(QWidget *window) {
  // The button is Qt's own OK, which Qt's translation calls "确定".
  QMessageBox message(QMessageBox::Critical, qt_text(overflow_title), qt_text(overflow_message),
                      QMessageBox::Ok, window, message_flags_here());
  // What a screen reader says for the text: the same words, as sentences.
  if (auto *text = message.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
    text->setAccessibleName(qt_text(overflow_message_spoken));
  }
  keep_lines_whole(message);
  StaysOnScreen stays(window);
  message.installEventFilter(&stays);
  message.exec();
}

} // namespace tremvik
