// What the Qt window does beyond the shared scenarios: the input method, a
// paste, Qt's undo, the end of the real event loop, and the overflow message
// as Qt's message box shows it.

#include <QClipboard>
#include <QInputMethodQueryEvent>
#include <QTest>
#include <QTimer>

#include "window/qt/qt_text.h"
#include "window/window_look.h"
#include "window_fixture.h"

namespace tremvik::test {

class BehaviourTest : public QObject, public WindowFixture {
  Q_OBJECT

private Q_SLOTS:
  void init() { open_window(); }
  void cleanup() { close_window(); }

  void the_input_method_is_off_in_every_box() {
    for (const Control &control : control_table) {
      if (control.kind != ControlKind::Box) {
        continue;
      }
      QLineEdit *each = box(qt_text(control.name));
      each->setFocus();
      QInputMethodQueryEvent query(Qt::ImEnabled);
      QCoreApplication::sendEvent(each, &query);
      QVERIFY2(!query.value(Qt::ImEnabled).toBool(), control.name.data());
    }
  }

  void pasted_full_width_digits_count() {
    QGuiApplication::clipboard()->setText(QStringLiteral("１２"));
    box("Text13")->setFocus();
    QTest::keyClick(box("Text13"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box("Text13")->text(), QStringLiteral("12.00"));
    for (const char *name : {"Text1", "Text2", "Text3", "Text5"}) {
      box(name)->setFocus();
      QTest::keyClick(box(name), Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(box("Text1")->text(), QStringLiteral("１２"));
    QTest::keyClick(box("Text5"), Qt::Key_Return);
    QCOMPARE(box("Text6")->text(), QStringLiteral("2.0736"));
    verify_results_rewritten();
  }

  void exit_ends_the_program_with_status_0_data() {
    QTest::addColumn<bool>("mid_edit");
    QTest::addColumn<bool>("by_frame");
    QTest::newRow("Command5") << false << false;
    QTest::newRow("Command5 in the middle of an edit") << true << false;
    QTest::newRow("closing the window by its frame") << false << true;
  }
  // Runs the real event loop: it must come back by itself, with status 0,
  // once the window is gone; a loop that lingers is ended with status 99.
  void exit_ends_the_program_with_status_0() {
    QFETCH(bool, mid_edit);
    QFETCH(bool, by_frame);
    if (mid_edit) {
      box("Text6")->setFocus();
      QTest::keyClicks(box("Text6"), "12");
    }
    QTimer lingering;
    lingering.setSingleShot(true);
    connect(&lingering, &QTimer::timeout, this, [] { QCoreApplication::exit(99); });
    lingering.start(5000);
    QTimer::singleShot(0, this, [this, by_frame] {
      if (by_frame) {
        window().close();
      } else {
        QTest::mouseClick(button("Command5"), Qt::LeftButton);
      }
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window().isVisible());
  }

  // Undo goes through the box's edit like any key: the sheet calculates
  // from what the box shows, not from what was typed before.
  void undo_is_an_edit_like_any_other_data() {
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QStringList>("results");
    const auto tab = key(Qt::Key_Tab);
    const auto undo = key(Qt::Key_Z, Qt::ControlModifier);
    const QTestEventList rest = tab + typed("20") + tab + typed("5") + tab + typed("10") + tab +
                                typed("3") + tab + typed("15") + tab + typed("3") + tab +
                                typed("7") + tab + typed("1200") + key(Qt::Key_Return);
    QTest::newRow("12 typed in Text1 and undone")
        << typed("12") + undo + rest << QStringList{"0.0000", "0.0945", "0.0945", "113.40"};
    QTest::newRow("a 1 typed before the 4 in Text1 and undone")
        << typed("4") + key(Qt::Key_Home) + typed("1") + undo + rest << example_results;
  }
  void undo_is_an_edit_like_any_other() {
    QFETCH(QTestEventList, keys);
    QFETCH(QStringList, results);
    replay(keys);
    QCOMPARE(shown(result_boxes), results);
    verify_results_rewritten();
  }

  // The message box as Qt shows it: modal over the window, the error named,
  // Qt's own OK in Qt's Chinese; the focus comes back to the box.
  void the_overflow_message_is_a_modal_box_in_chinese() {
    type_sheet({"4", "20", "5", "10", "1e400", "15", "3", "7", "1200"});
    const QString typing_in = focused();
    const std::vector<MessageWatch::Seen> seen = enter_and_answer();
    QCOMPARE(seen.size(), std::size_t{1});
    QVERIFY(seen.front().modal);
    // Its own title, not the window's.
    QCOMPARE(seen.front().title, qt_text(overflow_title));
    QVERIFY(seen.front().title != window().windowTitle());
    QVERIFY2(seen.front().text.contains(qt_text(overflow_message).section(u'\n', 0, 0)),
             qPrintable(seen.front().text));
    QCOMPARE(seen.front().buttons, QStringList{qt_text(overflow_button)});
    QVERIFY(window().isVisible());
    QCOMPARE(focused(), typing_in);
    verify_results_rewritten();
  }
};

} // namespace tremvik::test

QTEST_MAIN(tremvik::test::BehaviourTest)
#include "behaviour_test.moc"
