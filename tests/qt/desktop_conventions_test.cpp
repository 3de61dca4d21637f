// The window as a Windows-style dialog in Chinese: Qt's own texts (a box's
// edit menu, the message box's button) in Chinese whatever the locale, the
// default button's frame wherever the focus goes, and a message box with
// only a close box whose text no line ends in a lone character.

#include <QAction>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QMenu>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

#include "window/window_look.h"
#include "window_fixture.h"

namespace tremvik::test {

namespace {

// Every button that shows the default frame now.
QStringList default_buttons(const QWidget &window) {
  QStringList names;
  for (const QPushButton *each : window.findChildren<QPushButton *>()) {
    if (each->isDefault()) {
      names << each->objectName();
    }
  }
  return names;
}

// A menu entry as it reads, without its mnemonic's shortcut key text.
QString entry(const QAction *action) {
  return action->text().section(QLatin1Char('\t'), 0, 0);
}

// How often a window was activated.
class ActivationCount final : public QObject {
public:
  explicit ActivationCount(QWidget &window) { window.installEventFilter(this); }
  bool eventFilter(QObject *, QEvent *event) override {
    count += event->type() == QEvent::WindowActivate ? 1 : 0;
    return false;
  }
  int count = 0;
};

} // namespace

class DesktopConventionsTest : public QObject, public WindowFixture {
  Q_OBJECT

private Q_SLOTS:
  void init() { open_window(); }
  void cleanup() { close_window(); }

  // The menu a right click or the menu key opens in any box.
  void the_edit_menu_is_in_chinese_data() {
    QTest::addColumn<QString>("name");
    for (const char *name : {"Text1", "Text6", "Text12", "Text13"}) {
      QTest::newRow(name) << name;
    }
  }
  void the_edit_menu_is_in_chinese() {
    QFETCH(QString, name);
    QLineEdit *each = box(name);
    each->setFocus();
    QContextMenuEvent opening(QContextMenuEvent::Keyboard, each->rect().center(),
                              each->mapToGlobal(each->rect().center()));
    QCoreApplication::sendEvent(each, &opening);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QStringList entries;
    for (const QAction *action : menu->actions()) {
      if (!action->isSeparator()) {
        entries << entry(action);
      }
    }
    menu->close();
    QCOMPARE(entries, (QStringList{"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)", "粘贴(&P)",
                                   "删除", "全选"}));
  }

  // Whichever control the focus is on, exactly one button shows that Enter
  // presses it: the focused button, or else Command1.
  void the_default_frame_follows_the_focus_data() {
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("framed");
    const auto tab = key(Qt::Key_Tab);
    const auto back = key(Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::newRow("at the start, in Text1") << QTestEventList() << "Text1"
                                            << "Command1";
    QTest::newRow("Tab to the price") << keys(Qt::Key_Tab, 8) << "Text12"
                                      << "Command1";
    QTest::newRow("on Command1") << keys(Qt::Key_Tab, 9) << "Command1"
                                 << "Command1";
    QTest::newRow("on Command3") << keys(Qt::Key_Tab, 10) << "Command3"
                                 << "Command3";
    QTest::newRow("on Command5") << keys(Qt::Key_Tab, 11) << "Command5"
                                 << "Command5";
    QTest::newRow("past the buttons to Text6") << keys(Qt::Key_Tab, 12) << "Text6"
                                               << "Command1";
    QTest::newRow("round the whole cycle to Text1") << keys(Qt::Key_Tab, 16) << "Text1"
                                                    << "Command1";
    QTest::newRow("back from Text6 to Command5") << keys(Qt::Key_Tab, 12) + back << "Command5"
                                                 << "Command5";
    QTest::newRow("back over the buttons to the price")
        << keys(Qt::Key_Tab, 12) + back + back + back + back << "Text12"
        << "Command1";
    QTest::newRow("Command3 pressed with Space keeps its frame")
        << keys(Qt::Key_Tab, 10) + key(Qt::Key_Space) << "Command3"
        << "Command3";
    QTest::newRow("Enter in a result box after the buttons")
        << keys(Qt::Key_Tab, 15) + key(Qt::Key_Return) + tab << "Text1"
        << "Command1";
  }
  void the_default_frame_follows_the_focus() {
    QFETCH(QTestEventList, keys);
    QFETCH(QString, focus);
    QFETCH(QString, framed);
    replay(keys);
    QCOMPARE(focused(), focus);
    QCOMPARE(default_buttons(window()), QStringList{framed});
  }

  // Enter from a box after the focus has passed over the buttons still
  // presses Command1, the button with the frame.
  void enter_presses_the_framed_button() {
    type_sheet(example_sheet);
    // From the price over Command1, Command3 and Command5 to Text6.
    replay(keys(Qt::Key_Tab, 4));
    QCOMPARE(focused(), QStringLiteral("Text6"));
    QVERIFY(enter_and_answer().empty());
    QCOMPARE(shown(result_boxes), example_results);
  }

  void the_message_box_has_only_a_close_box_and_whole_lines() {
    type_sheet({"1e400", "1", "1", "1", "", "", "", "", ""});
    const std::vector<MessageWatch::Seen> seen = enter_and_answer();
    QCOMPARE(seen.size(), std::size_t{1});
    const MessageWatch::Seen &message = seen.front();
    QVERIFY(message.flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(message.flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!message.flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!message.flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(message.buttons, QStringList{qt_text(overflow_button)});
    QCOMPARE(message.transient_parent, window().windowHandle());

    // One sentence a line, each whole on its line.
    QCOMPARE(message.lines, (QStringList{"溢出错误：输入的数或计算结果太大，超出了可计算的范围。",
                                         "请改正后重新计算。"}));
    QVERIFY2(
        message.widest_line <= message.label_width,
        qPrintable(QStringLiteral("%1 > %2").arg(message.widest_line).arg(message.label_width)));
  }

  // While the message is open, the window activated (a click on it, Alt+Tab
  // after a minimise) gives the message back the top and the keyboard: the
  // window, which the message blocks, would take neither a key nor a click.
  void activating_the_window_brings_the_message_back() {
    type_sheet({"1e400", "1", "1", "1", "", "", "", "", ""});
    ActivationCount window_activations(window());
    bool activated = false;
    bool message_came_back = false;
    QTimer poll;
    int polls = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto *message = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (message == nullptr || !message->isVisible()) {
        return;
      }
      // Three seconds at most, then the message is answered whatever came.
      if (++polls > 300) {
        message->accept();
      } else if (QApplication::activeWindow() != message) {
        return;
      } else if (!activated) {
        // As a platform tells of a window the desktop activated.
        QWindowSystemInterface::handleWindowActivated(window().windowHandle(),
                                                      Qt::ActiveWindowFocusReason);
        activated = true;
      } else if (window_activations.count > 0) {
        message_came_back = true;
      }
      if (message_came_back) {
        message->accept();
      }
    });
    poll.start(10);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(window_activations.count, 1);
    QVERIFY(message_came_back);
  }

  // Whatever font the desktop gives the message box and at whatever scale
  // (the program runs at 1, 1.25, 1.5, 1.75 and 2), each sentence of the
  // message keeps to one line: no «范围。» on a line of its own.
  void each_sentence_of_the_message_keeps_to_one_line_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<bool>("installed_face");
    QTest::newRow("the desktop's font") << QApplication::font() << false;
    for (const int points : {9, 10, 11, 12, 14, 16}) {
      QFont noto(QStringLiteral("Noto Sans CJK SC"));
      noto.setPointSize(points);
      QTest::newRow(qPrintable(QStringLiteral("Noto Sans CJK SC %1 pt").arg(points)))
          << noto << true;
    }
    QFont song(QStringLiteral("AR PL SungtiL GB"));
    song.setPointSize(11);
    QTest::newRow("AR PL SungtiL GB 11 pt") << song << true;
  }
  void each_sentence_of_the_message_keeps_to_one_line() {
    QFETCH(QFont, font);
    QFETCH(bool, installed_face);
    if (installed_face && !QFontDatabase::hasFamily(font.family())) {
      QSKIP(
          qPrintable(font.family() +
                     QStringLiteral(" is not installed (fonts-noto-cjk, fonts-arphic-gbsn00lp)")));
    }
    const QFont desktop = QApplication::font();
    QApplication::setFont(font);
    type_sheet({"1e400", "1", "1", "1", "", "", "", "", ""});
    const std::vector<MessageWatch::Seen> seen = enter_and_answer();
    QApplication::setFont(desktop);
    QCOMPARE(seen.size(), std::size_t{1});
    const MessageWatch::Seen &message = seen.front();
    QCOMPARE(message.lines, (QStringList{"溢出错误：输入的数或计算结果太大，超出了可计算的范围。",
                                         "请改正后重新计算。"}));
    QVERIFY2(
        message.widest_line <= message.label_width,
        qPrintable(QStringLiteral("%1 > %2").arg(message.widest_line).arg(message.label_width)));
  }
};

} // namespace tremvik::test

QTEST_MAIN(tremvik::test::DesktopConventionsTest)
#include "desktop_conventions_test.moc"
