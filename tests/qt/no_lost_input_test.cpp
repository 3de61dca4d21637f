// An overflow at any of the four steps of Calculate loses nothing the user
// typed: after the message the calculator is still there, every factor and
// the price are exactly as typed, and the result boxes show what the steps
// before the failing one wrote and nothing from it on.

#include <QTest>

#include "window_fixture.h"

namespace tremvik::test {

namespace {

// 1e308 at 15 significant digits, with four decimals.
const QString volume_1e308 = "1" + QString(308, '0') + ".0000";

} // namespace

class NoLostInputTest : public QObject, public WindowFixture {
  Q_OBJECT

private Q_SLOTS:
  void init() { open_window(); }
  void cleanup() { close_window(); }

  // One window goes through all four faults in turn, each typed over a full
  // sheet that has just been calculated, as a user would meet them.
  void an_overflow_at_each_step_keeps_everything_typed() {
    struct Fault {
      const char *what;
      QStringList typed;
      QStringList results;
    };
    // Text1, Text2, Text3, Text5 | Text4, Text7, Text8, Text9 | Text12
    const Fault faults[] = {
        {"a factor beyond the double range",
         {"1e400", "20", "5", "10", "3", "15", "3", "7", "1200"},
         {"", "", "", ""}},
        {"line 2's volume beyond the range",
         {"4", "20", "5", "10", "1e200", "1e200", "1", "1", "1200"},
         {"0.4000", "", "", ""}},
        {"two volumes of 1e308 whose sum is beyond the range",
         {"1e308", "1", "1", "10000", "1e308", "1", "1", "10000", "1200"},
         {volume_1e308, volume_1e308, "", ""}},
        {"a price of 1e308 times a total above 10",
         {"110", "100", "10", "1", "", "", "", "", "1e308"},
         {"11.0000", "0.0000", "11.0000", ""}},
    };

    for (const Fault &fault : faults) {
      type_sheet(example_sheet);
      QVERIFY(enter_and_answer().empty());
      QCOMPARE(shown(result_boxes), example_results);

      type_sheet(fault.typed);
      QVERIFY2(enter_and_answer().size() == 1, fault.what);
      QVERIFY2(window().isVisible(), fault.what);
      QVERIFY2(shown(input_boxes) == fault.typed, fault.what);
      QVERIFY2(shown(result_boxes) == fault.results, fault.what);
      verify_results_rewritten();
    }
  }
};

} // namespace tremvik::test

QTEST_MAIN(tremvik::test::NoLostInputTest)
#include "no_lost_input_test.moc"
