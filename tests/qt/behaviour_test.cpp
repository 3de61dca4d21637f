// What the window does with keys and clicks: focus and the Tab cycle, Enter,
// Space and Escape, typing into result boxes, Calculate, Clear, Exit, and the
// overflow message after which the calculator goes on.

#include <QClipboard>
#include <QInputMethodQueryEvent>
#include <QTest>
#include <QTimer>

#include "window_fixture.h"

namespace tremvik::test {

namespace {

// The focus cycle of the window, Tab by Tab.
const QStringList tab_cycle{"Text1", "Text2",  "Text3",  "Text5",    "Text4",    "Text7",
                            "Text8", "Text9",  "Text12", "Command1", "Command3", "Command5",
                            "Text6", "Text10", "Text11", "Text13"};

} // namespace

class BehaviourTest : public QObject, public WindowFixture {
  Q_OBJECT

private Q_SLOTS:
  void init() { open_window(); }
  void cleanup() { close_window(); }

  void starts_with_the_focus_in_text1_and_only_the_placeholders() {
    QCOMPARE(focused(), QStringLiteral("Text1"));
    for (Field field : all_fields) {
      const QString name = QString::fromLatin1(field_name(field));
      const bool placeholder = field == Field::Text6 || field == Field::Text10;
      QCOMPARE(box(name)->text(), placeholder ? QStringLiteral("材积") : QString());
      QVERIFY(!box(name)->isReadOnly());
    }
    verify_boxes_show_sheet();
  }

  void tab_follows_the_cycle_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("to");
    for (qsizetype i = 0; i < tab_cycle.size(); ++i) {
      const QString &from = tab_cycle[i];
      const QString &next = tab_cycle[(i + 1) % tab_cycle.size()];
      const QString &previous = tab_cycle[(i + tab_cycle.size() - 1) % tab_cycle.size()];
      QTest::addRow("Tab from %s", qPrintable(from)) << from << key(Qt::Key_Tab) << next;
      QTest::addRow("Shift+Tab from %s", qPrintable(from))
          << from << key(Qt::Key_Backtab, Qt::ShiftModifier) << previous;
    }
  }
  void tab_follows_the_cycle() {
    QFETCH(QString, from);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, to);
    control(from)->setFocus(Qt::TabFocusReason);
    QCOMPARE(focused(), from);
    replay(keys);
    QCOMPARE(focused(), to);
  }

  void a_full_round_of_tabs_comes_back_to_text1() {
    QStringList visited;
    for (int i = 0; i < tab_cycle.size(); ++i) {
      visited << focused();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited, tab_cycle);
    QCOMPARE(focused(), QStringLiteral("Text1"));
  }

  void enter_in_any_box_calculates_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QTestEventList>("keys");
    for (Field field : all_fields) {
      const char *name = field_name(field);
      QTest::addRow("Return in %s", name) << name << key(Qt::Key_Return);
    }
    QTest::newRow("keypad Enter in Text12") << "Text12" << key(Qt::Key_Enter, Qt::KeypadModifier);
  }
  void enter_in_any_box_calculates() {
    QFETCH(QString, name);
    QFETCH(QTestEventList, keys);
    box(name)->setFocus();
    replay(keys);
    QCOMPARE(box("Text6")->text(), QStringLiteral("0.0000"));
    QCOMPARE(box("Text10")->text(), QStringLiteral("0.0000"));
    QCOMPARE(box("Text11")->text(), QStringLiteral("0.0000"));
    QCOMPARE(box("Text13")->text(), QStringLiteral("0.00"));
    QCOMPARE(focused(), name);
    verify_boxes_show_sheet();
  }

  // Text1 holds «4» first, so that Clear shows; Text6 says what ran.
  void keys_on_a_focused_button_press_it_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text6");
    QTest::addColumn<bool>("open");
    QTest::newRow("Enter on Command1") << "Command1" << key(Qt::Key_Return) << "4"
                                       << "0.0000" << true;
    QTest::newRow("Space on Command1") << "Command1" << key(Qt::Key_Space) << "4"
                                       << "0.0000" << true;
    QTest::newRow("Enter on Command3 clears, not calculates")
        << "Command3" << key(Qt::Key_Return) << ""
        << "" << true;
    QTest::newRow("Space on Command3") << "Command3" << key(Qt::Key_Space) << ""
                                       << "" << true;
    QTest::newRow("Enter on Command5 exits, not calculates")
        << "Command5" << key(Qt::Key_Return) << "4"
        << "材积" << false;
    QTest::newRow("Space on Command5") << "Command5" << key(Qt::Key_Space) << "4"
                                       << "材积" << false;
    QTest::newRow("Escape on Command1 does nothing") << "Command1" << key(Qt::Key_Escape) << "4"
                                                     << "材积" << true;
  }
  void keys_on_a_focused_button_press_it() {
    QFETCH(QString, name);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, text1);
    QFETCH(QString, text6);
    QFETCH(bool, open);
    type_into({{"Text1", "4"}});
    button(name)->setFocus(Qt::TabFocusReason);
    replay(keys);
    QCOMPARE(box("Text1")->text(), text1);
    QCOMPARE(box("Text6")->text(), text6);
    QCOMPARE(window().isVisible(), open);
    verify_boxes_show_sheet();
  }

  void escape_does_nothing_data() {
    QTest::addColumn<QString>("name");
    for (const char *name : {"Text1", "Text6", "Text12", "Text13", "Command3", "Command5"}) {
      QTest::newRow(name) << name;
    }
  }
  void escape_does_nothing() {
    QFETCH(QString, name);
    type_into({{"Text1", "4"}, {"Text13", "3"}});
    control(name)->setFocus();
    QTest::keyClick(control(name), Qt::Key_Escape);
    QVERIFY(window().isVisible());
    QCOMPARE(focused(), name);
    QCOMPARE(box("Text1")->text(), QStringLiteral("4"));
    QCOMPARE(box("Text13")->text(), QStringLiteral("3.00"));
  }

  // Result boxes are rewritten while the user types, and the caret stays
  // where the user left it, counted from the start.
  void typing_shows_the_reformatted_text_at_once_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("caret");
    const QTestEventList select_all = key(Qt::Key_A, Qt::ControlModifier);
    QTest::newRow("1 then 2 over the placeholder of Text6")
        << "Text6" << select_all + typed("12") << "12.0000" << 2;
    QTest::newRow("3 into the empty Text13") << "Text13" << typed("3") << "3.00" << 1;
    QTest::newRow("3 then 4 into Text13") << "Text13" << typed("34") << "34.00" << 2;
    QTest::newRow("5 into Text11") << "Text11" << typed("5") << "5.0000" << 1;
    QTest::newRow("a point alone is no number yet") << "Text11" << typed(".") << "." << 1;
    QTest::newRow("point then 5") << "Text11" << typed(".5") << "0.5000" << 2;
    QTest::newRow("a digit after the decimals is rounded away, caret clamped")
        << "Text10" << select_all + typed("5") + key(Qt::Key_End) + typed("1") << "5.0000" << 6;
    QTest::newRow("backspace over the integer digit")
        << "Text13" << typed("3") + key(Qt::Key_Backspace) << "0.00" << 0;
    QTest::newRow("typing behind the placeholder is not a number")
        << "Text6" << key(Qt::Key_End) + typed("5") << "材积5" << 3;
    QTest::newRow("factor boxes keep what is typed") << "Text1" << typed("12") << "12" << 2;
    QTest::newRow("the price keeps what is typed") << "Text12" << typed("abc") << "abc" << 3;
  }
  void typing_shows_the_reformatted_text_at_once() {
    QFETCH(QString, name);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, shown);
    QFETCH(int, caret);
    box(name)->setFocus(Qt::MouseFocusReason);
    replay(keys);
    QCOMPARE(box(name)->text(), shown);
    QCOMPARE(box(name)->cursorPosition(), caret);
    verify_boxes_show_sheet();
  }

  void the_input_method_is_off_in_every_box() {
    for (Field field : all_fields) {
      QLineEdit *each = box(QString::fromLatin1(field_name(field)));
      each->setFocus();
      QInputMethodQueryEvent query(Qt::ImEnabled);
      QCoreApplication::sendEvent(each, &query);
      QVERIFY2(!query.value(Qt::ImEnabled).toBool(), field_name(field));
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
    verify_boxes_show_sheet();
  }

  void calculate_fills_the_four_results_data() {
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QStringList>("results");
    const auto tab = key(Qt::Key_Tab);
    QTest::newRow("the two lines and a price, Tab between them")
        << typed("4") + tab + typed("20") + tab + typed("5") + tab + typed("10") + tab +
               typed("3") + tab + typed("15") + tab + typed("3") + tab + typed("7") + tab +
               typed("1200") + key(Qt::Key_Return)
        << QStringList{"0.4000", "0.0945", "0.4945", "593.40"};
    QTest::newRow("the same factors in another order, Enter on Command1")
        << typed("10") + tab + typed("5") + tab + typed("4") + tab + typed("20") + tab +
               typed("7") + tab + typed("3") + tab + typed("15") + tab + typed("3") + tab +
               typed("1200") + tab + key(Qt::Key_Return)
        << QStringList{"0.4000", "0.0945", "0.4945", "593.40"};
    // Undo goes through the box's edit like any key: the sheet calculates
    // from what the box shows, not from what was typed before.
    const auto undo = key(Qt::Key_Z, Qt::ControlModifier);
    QTest::newRow("12 typed in Text1 and undone")
        << typed("12") + undo + tab + typed("20") + tab + typed("5") + tab + typed("10") + tab +
               typed("3") + tab + typed("15") + tab + typed("3") + tab + typed("7") + tab +
               typed("1200") + key(Qt::Key_Return)
        << QStringList{"0.0000", "0.0945", "0.0945", "113.40"};
    QTest::newRow("a 1 typed before the 4 in Text1 and undone")
        << typed("4") + key(Qt::Key_Home) + typed("1") + undo + tab + typed("20") + tab +
               typed("5") + tab + typed("10") + tab + typed("3") + tab + typed("15") + tab +
               typed("3") + tab + typed("7") + tab + typed("1200") + key(Qt::Key_Return)
        << QStringList{"0.4000", "0.0945", "0.4945", "593.40"};
    QTest::newRow("rounding carries forward")
        << typed("1") + tab + typed("1") + tab + typed("1") + tab + typed("0.4") + tab +
               typed("1") + tab + typed("1") + tab + typed("1") + tab + typed("0.4") + tab +
               typed("99999") + key(Qt::Key_Return)
        << QStringList{"0.0000", "0.0000", "0.0000", "0.00"};
  }
  void calculate_fills_the_four_results() {
    QFETCH(QTestEventList, keys);
    QFETCH(QStringList, results);
    replay(keys);
    const QStringList shown{box("Text6")->text(), box("Text10")->text(), box("Text11")->text(),
                            box("Text13")->text()};
    QCOMPARE(shown, results);
    verify_boxes_show_sheet();
  }

  void clear_empties_every_box_for_good() {
    type_into({{"Text1", "4"}, {"Text2", "20"}, {"Text3", "5"}, {"Text5", "10"}, {"Text12", "9"}});
    button("Command1")->click();
    QCOMPARE(box("Text6")->text(), QStringLiteral("0.4000"));
    QTest::mouseClick(button("Command3"), Qt::LeftButton);
    for (Field field : all_fields) {
      QCOMPARE(box(QString::fromLatin1(field_name(field)))->text(), QString());
    }
    verify_boxes_show_sheet();
    button("Command1")->click();
    QCOMPARE(box("Text6")->text(), QStringLiteral("0.0000"));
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

  // An overflow is reported once, and then the user carries on: the factors
  // and the price stay as typed, the results as the sheet left them.
  void overflow_is_reported_and_the_calculator_goes_on_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("results");
    // Text1, Text2, Text3, Text5 | Text4, Text7, Text8, Text9 | Text12
    QTest::newRow("a factor beyond the double range in line 1")
        << QStringList{"1e400", "20", "5", "10", "3", "15", "3", "7", "1200"}
        << QStringList{"", "", "", ""};
    QTest::newRow("a factor beyond the double range in line 2")
        << QStringList{"4", "20", "5", "10", "1e400", "15", "3", "7", "1200"}
        << QStringList{"0.4000", "", "", ""};
    QTest::newRow("a price beyond the double range")
        << QStringList{"4", "20", "5", "10", "3", "15", "3", "7", "-9e999"}
        << QStringList{"0.4000", "0.0945", "0.4945", ""};
    QTest::newRow("a line volume beyond the double range")
        << QStringList{"4", "20", "5", "10", "3", "15", "1e200", "1e200", "1200"}
        << QStringList{"0.4000", "", "", ""};
  }
  void overflow_is_reported_and_the_calculator_goes_on() {
    QFETCH(QStringList, typed);
    QFETCH(QStringList, results);
    type_sheet(typed);
    const QString typing_in = focused();

    const std::vector<MessageWatch::Seen> seen = enter_and_answer();
    QCOMPARE(seen.size(), std::size_t{1});
    QVERIFY(seen.front().modal);
    QCOMPARE(seen.front().title, QStringLiteral("Tremvik"));
    QVERIFY2(seen.front().text.contains(QStringLiteral("溢出")), qPrintable(seen.front().text));
    // Qt's own OK, in Qt's Chinese.
    QCOMPARE(seen.front().buttons, QStringList{QStringLiteral("确定")});
    QVERIFY(window().isVisible());
    QCOMPARE(focused(), typing_in);
    QCOMPARE(shown(input_boxes), typed);
    QCOMPARE(shown(result_boxes), results);
    verify_boxes_show_sheet();

    // The user mends the numbers and calculates again.
    type_sheet(example_sheet);
    QVERIFY(enter_and_answer().empty());
    QCOMPARE(shown(result_boxes), example_results);
  }
};

} // namespace tremvik::test

QTEST_MAIN(tremvik::test::BehaviourTest)
#include "behaviour_test.moc"
