#pragma once

// What both window test programs share: a fresh, shown and active window per
// test, and the controls found by their names.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "sheet/timber_sheet.h"
#include "window/qt/form2.h"

namespace tremvik::test {

class WindowFixture {
protected:
  void open_window() {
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

  // The boxes and the sheet's fields must hold the same texts at all times.
  void verify_boxes_show_sheet() {
    for (Field field : all_fields) {
      const QString name = QString::fromLatin1(field_name(field));
      QCOMPARE(box(name)->text(), QString::fromStdString(window_->sheet().text(field)));
    }
  }

private:
  std::unique_ptr<Form2> window_;
};

} // namespace tremvik::test
