// Texts no one types on purpose: the longest paste a box takes, into every
// box, result boxes included; control characters, right-to-left marks and
// emoji, which a box keeps exactly and a calculation reads by the
// leading-number rule; and what a box keeps of long pastes beside its text.
// How much memory a hundred long pastes cost is measured by
// bench/paste_memory_bench, not here.

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include "window_fixture.h"

namespace tremvik::test {

namespace {

// A line edit's default maximum length.
constexpr qsizetype longest_box_text = 32767;

QString repeated(const QString &piece, qsizetype length) {
  QString text;
  while (text.size() < length)
    text += piece;
  return text.left(length);
}

void paste_into(QLineEdit *box, const QString &text) {
  QGuiApplication::clipboard()->setText(text);
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// Lets a box finish what it does once an edit has run its course.
void settle() {
  QCoreApplication::processEvents();
}

} // namespace

class HostileInputTest : public QObject, public WindowFixture {
  Q_OBJECT

private Q_SLOTS:
  void init() { open_window(); }
  void cleanup() { close_window(); }

  // shown4 and shown2: what a result box with four or two decimals shows.
  void longest_paste_into_every_box_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown4");
    QTest::addColumn<QString>("shown2");
    const QString digits = repeated("9", longest_box_text);
    const QString fraction = "12." + repeated("5", longest_box_text - 3);
    const QString chinese = repeated("材积", longest_box_text);
    QTest::newRow("digits: a number beyond the double range") << digits << digits << digits;
    QTest::newRow("a number with a very long fraction") << fraction << "12.5556"
                                                        << "12.56";
    QTest::newRow("Chinese characters") << chinese << chinese << chinese;
    QTest::newRow("longer than a box takes: cut to its length")
        << repeated("8", longest_box_text + 100) << repeated("8", longest_box_text)
        << repeated("8", longest_box_text);
  }
  void longest_paste_into_every_box() {
    QFETCH(QString, pasted);
    QFETCH(QString, shown4);
    QFETCH(QString, shown2);
    for (const Control &control : control_table) {
      if (control.kind != ControlKind::Box) {
        continue;
      }
      QLineEdit *each = box(qt_text(control.name));
      paste_into(each, pasted);
      const std::optional<int> decimals = result_decimals(*control.field);
      const QString expected = !decimals        ? pasted.left(longest_box_text)
                               : *decimals == 4 ? shown4
                                                : shown2;
      QVERIFY2(each->text() == expected, control.name.data());
    }
    verify_results_rewritten();
  }

  // A factor of line 1 holds the text; the other three are 1, 1 and 10000,
  // so the line's volume is the number the text reads as.
  void odd_characters_are_kept_and_read_by_the_leading_number_rule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("volume");
    QTest::newRow("right-to-left mark inside the digits") << "12\u200F3"
                                                          << "12.0000";
    QTest::newRow("right-to-left mark before the digits") << "\u200F12"
                                                          << "0.0000";
    QTest::newRow("left-to-right embedding around them") << "\u202A7\u202C"
                                                         << "0.0000";
    QTest::newRow("emoji after the digits") << "3\U0001F332"
                                            << "3.0000";
    QTest::newRow("emoji between the digits") << "4\U0001F6005"
                                              << "4.0000";
    QTest::newRow("a bell and an escape") << "6\a\x1B"
                                          << "6.0000";
    QTest::newRow("tabs and line feeds are blanks") << "\t1\n5\t"
                                                    << "15.0000";
    QTest::newRow("a carriage return is not") << "2\r5"
                                              << "2.0000";
    QTest::newRow("a NUL stops the number") << QString::fromUtf16(u"9\u00008", 3) << "9.0000";
    QTest::newRow("Arabic-Indic digits are no digits") << "\u0661\u0662"
                                                       << "0.0000";
    QTest::newRow("zero-width space") << "1\u200B0"
                                      << "1.0000";
  }
  void odd_characters_are_kept_and_read_by_the_leading_number_rule() {
    QFETCH(QString, text);
    QFETCH(QString, volume);
    paste_into(box("Text1"), text);
    QCOMPARE(box("Text1")->text(), text);
    for (const char *name : {"Text2", "Text3"})
      paste_into(box(name), "1");
    paste_into(box("Text5"), "10000");

    // In a result box the same text is no plain number, so it stays too.
    paste_into(box("Text11"), text);
    QCOMPARE(box("Text11")->text(), text);

    QTest::keyClick(box("Text5"), Qt::Key_Return);
    QCOMPARE(box("Text1")->text(), text);
    QCOMPARE(box("Text6")->text(), volume);
    verify_results_rewritten();
  }

  // A paste up to 1,024 characters can be undone; a longer one replaces the
  // text without an undo step.
  void a_long_paste_leaves_no_undo_step_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("undoable");
    QTest::newRow("1,024 characters") << 1024 << true;
    QTest::newRow("1,025 characters") << 1025 << false;
    QTest::newRow("the longest a box takes") << int(longest_box_text) << false;
  }
  void a_long_paste_leaves_no_undo_step() {
    QFETCH(int, length);
    QFETCH(bool, undoable);
    QLineEdit *each = box("Text1");
    each->setFocus();
    QTest::keyClicks(each, "7");
    const QString pasted = repeated("8", length);
    paste_into(each, pasted);
    QCOMPARE(each->text(), pasted);
    QCOMPARE(each->cursorPosition(), length);
    QCOMPARE(each->isUndoAvailable(), undoable);
    verify_results_rewritten();

    QTest::keyClick(each, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(each->text(), undoable ? QStringLiteral("7") : pasted);
    verify_results_rewritten();
  }

  // Edits worth more than 4,096 characters empty the undo history, so a box
  // never keeps more; the text and the caret stay.
  void the_undo_history_is_emptied_past_its_limit() {
    QLineEdit *each = box("Text2");
    const QStringList pastes{repeated("1", 1000), repeated("2", 1000), repeated("3", 1000)};
    // Counted: 1,000 inserted; then 1,000 removed and 1,000 inserted each.
    const QList<bool> undo_kept{true, true, false};
    for (qsizetype i = 0; i < pastes.size(); ++i) {
      paste_into(each, pastes[i]);
      settle();
      QCOMPARE(each->text(), pastes[i]);
      QCOMPARE(each->cursorPosition(), 1000);
      QCOMPARE(each->isUndoAvailable(), undo_kept[i]);
    }
    verify_results_rewritten();
    // A fresh count: the next small edit can be undone again.
    QTest::keyClick(each, Qt::Key_Backspace);
    settle();
    QVERIFY(each->isUndoAvailable());
    QTest::keyClick(each, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(each->text(), pastes.back());
    verify_results_rewritten();
  }

  // The edit menu's Paste takes the same road as Ctrl+V: cut to the room the
  // box has, and without an undo step when long.
  void a_paste_from_the_edit_menu_is_cut_to_the_box() {
    QLineEdit *each = box("Text3");
    each->setFocus();
    QGuiApplication::clipboard()->setText(repeated("4", longest_box_text + 5000));
    QContextMenuEvent opening(QContextMenuEvent::Keyboard, each->rect().center(),
                              each->mapToGlobal(each->rect().center()));
    QCoreApplication::sendEvent(each, &opening);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QAction *paste = nullptr;
    for (QAction *action : menu->actions()) {
      if (action->text().startsWith(QStringLiteral("粘贴"))) {
        paste = action;
      }
    }
    QVERIFY(paste != nullptr);
    QVERIFY(paste->isEnabled());
    paste->trigger();
    menu->close();
    QCOMPARE(each->text(), repeated("4", longest_box_text));
    QVERIFY(!each->isUndoAvailable());
    verify_results_rewritten();
  }
};

} // namespace tremvik::test

QTEST_MAIN(tremvik::test::HostileInputTest)
#include "hostile_input_test.moc"
