// What a screen reader finds in the window through Qt's accessibility
// interfaces: what each box is for, the captions that name the boxes below
// them, a dialog for a window, and the results told on the focused control
// after Calculate and Clear, the focus staying where it was. How this
// reaches a real screen reader over AT-SPI is tests/e2e/screen_reader_test.sh.

#include <QAccessible>
#include <QLabel>
#include <QTest>

#include "window/control_table.h"
#include "window/program_identity.h"
#include "window/qt/qt_text.h"
#include "window/results_sentence.h"
#include "window_fixture.h"

namespace tremvik::test {

namespace {

QString utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What the table says a box is called and what goes into it.
const Control &named(const char *name) {
  return *std::find_if(control_table.begin(), control_table.end(),
                       [name](const Control &c) { return c.name == name; });
}
const QString factors = utf8(named("Text1").accessible_description);
const QString price_description = utf8(named("Text12").accessible_description);
// What a reader is told after the worked example and after Clear.
const QString heard_after_example = QString::fromStdString(results_sentence(calculated_example()));
const QString heard_after_clear = QString::fromStdString(results_sentence([] {
  TimberSheet sheet;
  sheet.clear();
  return sheet;
}()));

QAccessibleInterface *accessible(QWidget *widget) {
  return QAccessible::queryAccessibleInterface(widget);
}

QString description(QWidget *widget) {
  return accessible(widget)->text(QAccessible::Description);
}

} // namespace

class AccessibilityTest : public QObject, public WindowFixture {
  Q_OBJECT

private Q_SLOTS:
  void init() { open_window(); }
  void cleanup() { close_window(); }

  // Each box as the table has it: its spoken name, and what goes into it or
  // the unit of its figure.
  void every_box_says_what_goes_in_it_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("described");
    for (const Control &control : control_table) {
      if (control.kind == ControlKind::Box) {
        const QString name = utf8(control.name);
        QTest::newRow(qPrintable(name))
            << name << utf8(control.accessible_name) << utf8(control.accessible_description);
      }
    }
  }
  void every_box_says_what_goes_in_it() {
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    QFETCH(QString, described);
    QCOMPARE(accessible(box(name))->text(QAccessible::Name), spoken);
    QCOMPARE(description(box(name)), described);
  }

  void each_caption_labels_the_box_below_it_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("材积合计") << "Label6"
                              << "Text11";
    QTest::newRow("锯材单价") << "Label7"
                              << "Text12";
    QTest::newRow("金   额") << "Label8"
                             << "Text13";
  }
  void each_caption_labels_the_box_below_it() {
    QFETCH(QString, caption);
    QFETCH(QString, name);
    auto *label = qobject_cast<QLabel *>(control(caption));
    QCOMPARE(label->buddy(), box(name));
    // The relation a screen reader follows from the box to its caption.
    QStringList labelled_by;
    for (const auto &[other, relation] : accessible(box(name))->relations(QAccessible::Label)) {
      labelled_by << other->object()->objectName();
    }
    QCOMPARE(labelled_by, QStringList{caption});
  }

  void no_other_label_is_a_buddy() {
    QStringList buddies;
    for (const QLabel *label : window().findChildren<QLabel *>()) {
      if (label->buddy() != nullptr) {
        buddies << label->objectName();
      }
    }
    buddies.sort();
    QCOMPARE(buddies, (QStringList{"Label6", "Label7", "Label8"}));
  }

  // A label is heard as words: no bracket, colon or full stop that a reader
  // reads out, no run of spaces, and the amount's caption by its box's name.
  void every_label_is_heard_as_words_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");
    for (const Control &control : control_table) {
      if (control.kind == ControlKind::Label) {
        const std::string_view spoken =
            control.accessible_name.empty() ? control.text : control.accessible_name;
        QTest::newRow(control.name.data()) << qt_text(control.name) << qt_text(spoken);
      }
    }
  }
  void every_label_is_heard_as_words() {
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    const QString heard = accessible(control(name))->text(QAccessible::Name);
    QCOMPARE(heard, spoken);
    for (const QChar read_out : QStringLiteral("：:（）()。")) {
      QVERIFY2(!heard.contains(read_out), qPrintable(heard));
    }
    QVERIFY2(!heard.contains(QStringLiteral("  ")), qPrintable(heard));
  }
  void the_amount_is_one_name_for_caption_and_box() {
    QCOMPARE(accessible(control(QStringLiteral("Label8")))->text(QAccessible::Name),
             accessible(box(QStringLiteral("Text13")))->text(QAccessible::Name));
    QCOMPARE(qobject_cast<QLabel *>(control(QStringLiteral("Label8")))->text(),
             QStringLiteral("金   额"));
  }

  void the_window_is_a_dialog() {
    QCOMPARE(accessible(&window())->role(), QAccessible::Dialog);
    QCOMPARE(accessible(&window())->text(QAccessible::Name), QString::fromUtf8(program_name));
  }

  // The results are told on the control the user is on; the focus stays, and
  // once it moves on the control says what it is for again.
  void the_results_are_told_where_the_focus_is_data() {
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("heard");
    QTest::newRow("Enter in the price box")
        << key(Qt::Key_Return) << "Text12" << price_description << heard_after_example;
    QTest::newRow("keypad Enter in a factor box")
        << key(Qt::Key_Tab, Qt::ShiftModifier) + key(Qt::Key_Enter, Qt::KeypadModifier) << "Text9"
        << factors << heard_after_example;
    QTest::newRow("Space on Command1") << key(Qt::Key_Tab) + key(Qt::Key_Space) << "Command1"
                                       << "" << heard_after_example;
    QTest::newRow("Space on Command3 clears")
        << key(Qt::Key_Tab) + key(Qt::Key_Tab) + key(Qt::Key_Space) << "Command3"
        << "" << heard_after_clear;
    QTest::newRow("Enter twice: told again")
        << key(Qt::Key_Return) + key(Qt::Key_Return) << "Text12" << price_description
        << heard_after_example;
  }
  void the_results_are_told_where_the_focus_is() {
    QFETCH(QTestEventList, keys);
    QFETCH(QString, focus);
    QFETCH(QString, own);
    QFETCH(QString, heard);
    type_sheet(example_sheet);
    replay(keys);
    QCOMPARE(focused(), focus);
    QCOMPARE(description(control(focus)), heard);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(description(control(focus)), own);
    QVERIFY(description(QApplication::focusWidget()) != heard);
  }

  // After an overflow the message box is what is heard.
  void an_overflow_tells_no_results() {
    type_sheet({"1e400", "1", "1", "1", "", "", "", "", "1"});
    QCOMPARE(enter_and_answer().size(), std::size_t{1});
    QCOMPARE(focused(), QStringLiteral("Text12"));
    QCOMPARE(description(box("Text12")), price_description);
  }

  // The usage is the window's description as it opens, heard once: back
  // from the message, a reader hears the window's name and the box.
  void the_usage_is_heard_once() {
    QCOMPARE(description(&window()), qt_text(usage_spoken));
    type_sheet({"1e400", "", "", "", "", "", "", "", ""});
    QCOMPARE(enter_and_answer().size(), std::size_t{1});
    QCOMPARE(description(&window()), QString());
    QCOMPARE(accessible(control(QStringLiteral("Label9")))->text(QAccessible::Name),
             qt_text(usage_spoken));
  }
};

} // namespace tremvik::test

QTEST_MAIN(tremvik::test::AccessibilityTest)
#include "accessibility_test.moc"
