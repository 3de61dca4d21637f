// The keys that could break a result box's fixed decimal form, as Qt spells
// them beyond the plain keys of the shared scenarios: Shift+Backspace, the
// keypad's Delete and point, and selections made with the mouse. Only moving
// the caret is no edit, so the sheet hears nothing; every other key, place
// and selection edits as it always did, through the reaction.

#include <QSignalSpy>
#include <QTest>

#include "window_fixture.h"

namespace tremvik::test {

namespace {

// The text and the caret as one readable value: «593.40» with the caret
// before the 0 is "593.4|0".
QString with_caret(const QLineEdit *box) {
  QString text = box->text();
  return text.insert(box->cursorPosition(), QLatin1Char('|'));
}

} // namespace

class ResultBoxKeysTest : public QObject, public WindowFixture {
  Q_OBJECT

private:
  // Brings a box to its starting text as a paste over all of it would (so a
  // result box's reaction writes the fixed form, and no key of the rule under
  // test is pressed), then puts the caret and the selection in place.
  void start_with(QLineEdit *box, const QString &pasted, int caret, int selection_length) {
    box->setFocus(Qt::MouseFocusReason);
    if (!pasted.isEmpty()) {
      box->selectAll();
      box->insert(pasted);
    }
    if (selection_length > 0) {
      box->setSelection(caret, selection_length);
    } else {
      box->setCursorPosition(caret);
    }
  }

private Q_SLOTS:
  void init() { open_window(); }
  void cleanup() { close_window(); }

  // `pasted` gives the starting text; «593.4» becomes «593.40» in the amount
  // box, and nothing leaves the box as it opened. `edits` says whether the key changed the
  // text for the sheet (and so ran the reaction).
  void each_key_at_each_place_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selection");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("edits");

    const auto backspace = key(Qt::Key_Backspace);
    const auto del = key(Qt::Key_Delete);
    const auto point = typed(".");
    const auto keypad_point = key(Qt::Key_Period, Qt::KeypadModifier);

    QTest::newRow("Shift+Backspace just after the point steps over it")
        << "Text13"
        << "593.4" << 4 << 0 << key(Qt::Key_Backspace, Qt::ShiftModifier) << "593|.40" << false;
    QTest::newRow("keypad Delete just before the point steps over it")
        << "Text11"
        << "0.5" << 1 << 0 << key(Qt::Key_Delete, Qt::KeypadModifier) << "0.|5000" << false;
    QTest::newRow("Backspace over a selection holding the point deletes it")
        << "Text13"
        << "593.4" << 2 << 3 << backspace << "59|0.00" << true;
    QTest::newRow("Delete over a selection holding the point deletes it")
        << "Text13"
        << "593.4" << 3 << 2 << del << "593|0.00" << true;
    QTest::newRow("a keypad point just before the point steps past it")
        << "Text10"
        << "12" << 2 << 0 << keypad_point << "12.|0000" << false;
    QTest::newRow("a point over the whole text replaces it")
        << "Text13"
        << "12" << 0 << 5 << point << ".|" << true;
  }
  void each_key_at_each_place() {
    QFETCH(QString, name);
    QFETCH(QString, pasted);
    QFETCH(int, caret);
    QFETCH(int, selection);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, after);
    QFETCH(bool, edits);
    QLineEdit *edited = box(name);
    start_with(edited, pasted, caret, selection);
    const QString before = edited->text();
    QSignalSpy reactions(edited, &QLineEdit::textEdited);

    replay(keys);

    QCOMPARE(with_caret(edited), after);
    QCOMPARE(reactions.count() > 0, edits);
    if (!edits) {
      QCOMPARE(edited->text(), before);
    }
    verify_results_rewritten();
  }

  // What the user sees after each key of a sequence.
  void sequences_of_keys_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QStringList>("seen");
    QTest::newRow("Backspace from the end of the amount never multiplies it")
        << "Text13"
        << "593.4" << key(Qt::Key_End) + keys(Qt::Key_Backspace, 7)
        << QStringList{"593.40|", "593.4|0", "593.|00", "593|.00",
                       "59|.00",  "5|.00",   "|0.00",   "|0.00"};
    QTest::newRow("Backspace from the end of a volume")
        << "Text6"
        << "5" << key(Qt::Key_End) + keys(Qt::Key_Backspace, 6)
        << QStringList{"5.0000|", "5.000|0", "5.00|00", "5.0|000", "5.|0000", "5|.0000", "|0.0000"};
    QTest::newRow("the same on the keypad")
        << "Text13"
        << ""
        << key(Qt::Key_1, Qt::KeypadModifier) + key(Qt::Key_2, Qt::KeypadModifier) +
               key(Qt::Key_Period, Qt::KeypadModifier) + key(Qt::Key_5, Qt::KeypadModifier)
        << QStringList{"1|.00", "12|.00", "12.|00", "12.5|0"};
    QTest::newRow("Delete from before the point of the amount")
        << "Text13"
        << "593.4" << key(Qt::Key_Home) + keys(Qt::Key_Right, 3) + keys(Qt::Key_Delete, 3)
        << QStringList{"|593.40", "5|93.40", "59|3.40", "593|.40", "593.|40", "593.|00", "593.|00"};
  }
  void sequences_of_keys() {
    QFETCH(QString, name);
    QFETCH(QString, pasted);
    QFETCH(QTestEventList, keys);
    QFETCH(QStringList, seen);
    QLineEdit *edited = box(name);
    start_with(edited, pasted, 0, 0);
    QStringList after_each;
    for (QTestEvent *each : keys) {
      each->simulate(edited);
      after_each << with_caret(edited);
      verify_results_rewritten();
    }
    QCOMPARE(after_each, seen);
  }
};

} // namespace tremvik::test

QTEST_MAIN(tremvik::test::ResultBoxKeysTest)
#include "result_box_keys_test.moc"
