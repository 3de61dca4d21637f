// An exception that leaves an event handler ends the program visibly: the
// failure message in Chinese, then the loop's end with status 1.

#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

#include "window/qt/guarded_application.h"
#include "window/qt/qt_text.h"
#include "window/window_look.h"

namespace tremvik::test {

// Runs a real event loop in which two queued handlers throw, and checks that exactly one message,
// fatal_error_message, was shown and that exec() returns 1.
class GuardedApplicationTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void an_exception_from_a_handler_is_reported_and_ends_the_loop() {
    int argc = 1;
    char name[] = "guarded_application_test";
    char *argv[] = {name, nullptr};
    GuardedApplication app(argc, argv);

    QStringList seen;
    QTimer answer;
    connect(&answer, &QTimer::timeout, &app, [&seen] {
      if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        seen << box->text();
        box->accept();
      }
    });
    // The box can only be answered while the loop runs, so this timer repeats every 10 ms until it
    // finds one.
    answer.start(10);
    QTimer::singleShot(0, &app, [] { throw std::runtime_error("out of memory"); });
    QTimer::singleShot(0, &app, [] { throw std::runtime_error("and again"); });
    // If nothing else ends the loop, it stops here after 5 seconds with 99, which fails the
    // comparison with 1.
    QTimer::singleShot(5000, &app, [] { QCoreApplication::exit(99); });

    QCOMPARE(QApplication::exec(), 1);
    QCOMPARE(seen, QStringList{qt_text(fatal_error_message)});
  }
};

} // namespace tremvik::test

QTEST_APPLESS_MAIN(tremvik::test::GuardedApplicationTest)
#include "guarded_application_test.moc"
