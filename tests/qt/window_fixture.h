#pragma once

// What the window test programs share: a fresh, shown and active window per
// test with Qt's Chinese texts, the controls found by their names, typing as
// the keyboard does, and an answerer for the message box.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sheet/number_text.h"
#include "sheet/timber_sheet.h"
#include "tests/facts/worked_example.h"
#include "window/control_table.h"
#include "window/qt/form2.h"
#include "window/qt/qt_text.h"
#include "window/qt/qt_translation.h"

namespace tremvik::test {

// The nine boxes a user types into, in the order Tab visits them, and the
// four results in the order of the sheet's steps.
inline const QStringList input_boxes{"Text1", "Text2", "Text3", "Text5", "Text4",
                                     "Text7", "Text8", "Text9", "Text12"};
inline const QStringList result_boxes{"Text6", "Text10", "Text11", "Text13"};

// The worked example's texts, in input_boxes' order, and what Calculate
// makes of them as the core gives it.
inline const QStringList example_sheet = [] {
  QStringList texts;
  for (const auto &[field, text] : worked_example) {
    texts << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  }
  return texts;
}();
inline const QStringList example_results = [] {
  const TimberSheet sheet = calculated_example();
  QStringList texts;
  for (const QString &name : result_boxes) {
    for (const Field field : all_fields) {
      if (name == qt_text(control_table[row_of(field)].name)) {
        texts << QString::fromStdString(sheet.text(field));
      }
    }
  }
  return texts;
}();

inline QTestEventList typed(const QString &text) {
  QTestEventList events;
  events.addKeyClicks(text);
  return events;
}

inline QTestEventList key(Qt::Key which, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTestEventList events;
  events.addKeyClick(which, modifiers);
  return events;
}

inline QTestEventList keys(Qt::Key which, int times) {
  QTestEventList events;
  for (int i = 0; i < times; ++i) {
    events.addKeyClick(which);
  }
  return events;
}

// A list owns its events, so the second list's are cloned, not shared.
inline QTestEventList operator+(QTestEventList first, const QTestEventList &then) {
  for (const QTestEvent *event : then) {
    first.append(event->clone());
  }
  return first;
}

// Plays the events as the keyboard would: each to the widget that has the
// focus at that moment, so Tab moves the typing on to the next box.
inline void replay(const QTestEventList &events) {
  for (QTestEvent *event : events) {
    event->simulate(QApplication::focusWidget());
  }
}

// The lines a label shows its text in, wrapped as the label wraps it.
inline QStringList laid_out_lines(const QLabel &label) {
  QStringList lines;
  for (const QString &paragraph : label.text().split(QLatin1Char('\n'))) {
    if (!label.wordWrap()) {
      lines << paragraph;
      continue;
    }
    QTextLayout layout(paragraph, label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(label.contentsRect().width());
      lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
  }
  return lines;
}

// Answers every modal message box that comes while it lives, from inside the
// box's own event loop, and notes what each one showed.
class MessageWatch final {
public:
  struct Seen {
    bool modal = false;
    QString title;
    QString text;
    QStringList buttons;
    Qt::WindowFlags flags;
    // The window the desktop keeps the message over.
    QWindow *transient_parent = nullptr;
    // The message as the box lays it out, and the room its label has.
    QStringList lines;
    int widest_line = 0;
    int label_width = 0;
  };

  MessageWatch() {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto *message = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (message == nullptr) {
        return;
      }
      Seen seen;
      seen.modal = message->isModal();
      seen.title = message->windowTitle();
      seen.text = message->text();
      seen.flags = message->windowFlags();
      seen.transient_parent = message->windowHandle()->transientParent();
      for (const QAbstractButton *button : message->buttons()) {
        seen.buttons << button->text();
      }
      if (const auto *label = message->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        seen.lines = laid_out_lines(*label);
        for (const QString &line : seen.lines) {
          seen.widest_line =
              std::max(seen.widest_line, QFontMetrics(label->font()).horizontalAdvance(line));
        }
        seen.label_width = label->contentsRect().width();
      }
      seen_.push_back(seen);
      message->accept();
    });
    poll_.start(10);
  }

  const std::vector<Seen> &seen() const { return seen_; }

private:
  QTimer poll_;
  std::vector<Seen> seen_;
};

class WindowFixture {
protected:
  using Entries = std::vector<std::pair<QString, QString>>;

  void open_window() {
    static const bool translated = [] {
      install_qt_translation(*QCoreApplication::instance());
      return true;
    }();
    static_cast<void>(translated);
    window_ = std::make_unique<Form2>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }

  void close_window() { window_.reset(); }

  Form2 &window() { return *window_; }

  QWidget *control(const QString &name) {
    auto *found = window_->findChild<QWidget *>(name);
    if (found == nullptr) {
      qFatal("no control named %s", qPrintable(name));
    }
    return found;
  }
  QLineEdit *box(const QString &name) { return qobject_cast<QLineEdit *>(control(name)); }
  QPushButton *button(const QString &name) { return qobject_cast<QPushButton *>(control(name)); }

  QString focused() const {
    QWidget *focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
  }

  QStringList shown(const QStringList &names) {
    QStringList texts;
    for (const QString &name : names) {
      texts << box(name)->text();
    }
    return texts;
  }

  // Types each text into its box as a user would: focus it, then the keys.
  void type_into(const Entries &entries) {
    for (const auto &[name, text] : entries) {
      box(name)->setFocus(Qt::MouseFocusReason);
      QTest::keyClicks(box(name), text);
    }
  }

  // Types the nine texts over whatever input_boxes hold; an empty text
  // empties its box.
  void type_sheet(const QStringList &texts) {
    for (qsizetype i = 0; i < input_boxes.size(); ++i) {
      QLineEdit *each = box(input_boxes[i]);
      each->setFocus(Qt::MouseFocusReason);
      each->selectAll();
      if (texts[i].isEmpty()) {
        QTest::keyClick(each, Qt::Key_Delete);
      } else {
        QTest::keyClicks(each, texts[i]);
      }
    }
  }

  // Presses Enter where the focus is, answers any message box it brings and
  // gives the window the activation back, as a window manager would once the
  // box is gone (the offscreen platform has none).
  std::vector<MessageWatch::Seen> enter_and_answer() {
    MessageWatch watch;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    window_->activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(window_.get()));
    return watch.seen();
  }

  // No result box is left with a text its reaction would still rewrite: a
  // number that reached it, typed or calculated, shows in fixed form.
  void verify_results_rewritten() {
    for (const Control &each : control_table) {
      const std::optional<int> decimals = each.field ? result_decimals(*each.field) : std::nullopt;
      if (!decimals) {
        continue;
      }
      const std::string shown = box(qt_text(each.name))->text().toStdString();
      QVERIFY2(reformat_fixed(shown, *decimals) == shown, each.name.data());
    }
  }

private:
  std::unique_ptr<Form2> window_;
};

} // namespace tremvik::test
