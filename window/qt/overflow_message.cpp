#include "window/qt/overflow_message.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>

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

// Keeps the message where the user can answer it while it is open. Should a
// window manager minimise it all the same (openbox keeps that button on
// every dialog), it comes back at once with the window behind it. Whenever
// the window itself is activated, the message comes back above it with the
// keyboard: a click on the window raises the window over its message on
// sway, and after a minimise mutter's Alt+Tab brings back the window alone,
// which the message blocks, so that neither a key nor a click would reach
// anything.
class KeepsMessageInFront final : public QObject {
public:
  KeepsMessageInFront(QWidget *window, QWidget *message) : window_(window), message_(message) {
    window_->installEventFilter(this);
    message_->installEventFilter(this);
  }

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched == message_ && event->type() == QEvent::WindowStateChange &&
        message_->isMinimized()) {
      // After the window manager has finished with the state change.
      later([window = window_, message = message_] {
        if (window->isMinimized()) {
          window->showNormal();
        }
        message->showNormal();
        bring_forward(message);
      });
    } else if (watched == window_ && event->type() == QEvent::WindowActivate) {
      later([message = message_] { bring_forward(message); });
    }
    return false;
  }

private:
  void later(std::function<void()> then) {
    QMetaObject::invokeMethod(message_, std::move(then), Qt::QueuedConnection);
  }
  static void bring_forward(QWidget *message) {
    if (message->isVisible()) {
      message->raise();
      message->activateWindow();
    }
  }

  QWidget *window_;
  QWidget *message_;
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
  // The window's child on every platform, so that the desktop places it over
  // the window and keeps it there: a transient window on X11, a toplevel with
  // the window as its parent on Wayland.
  message.winId();
  message.windowHandle()->setTransientParent(window->window()->windowHandle());
  const KeepsMessageInFront in_front(window, &message);
  message.exec();
}

} // namespace tremvik
