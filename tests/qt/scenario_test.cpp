// The window's shared scenarios, played on the real Qt window: keys as the
// keyboard sends them to the focused widget, message boxes answered from
// their own event loop, what a screen reader reads as each control's
// description.

#include <QAccessible>
#include <QKeyEvent>
#include <QTest>

#include <array>
#include <memory>

#include "tests/window/scenarios/scenario.h"
#include "window/control_table.h"
#include "window_fixture.h"

namespace tremvik::test {

namespace {

struct QtKey {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

QtKey qt_key(scenario::Key key) {
  using scenario::Key;
  switch (key) {
  case Key::Tab:
    return {Qt::Key_Tab};
  case Key::ShiftTab:
    return {Qt::Key_Backtab, Qt::ShiftModifier};
  case Key::Enter:
    return {Qt::Key_Return};
  case Key::Space:
    return {Qt::Key_Space};
  case Key::Escape:
    return {Qt::Key_Escape};
  case Key::Backspace:
    return {Qt::Key_Backspace};
  case Key::Delete:
    return {Qt::Key_Delete};
  case Key::Home:
    return {Qt::Key_Home};
  case Key::End:
    return {Qt::Key_End};
  case Key::Left:
    return {Qt::Key_Left};
  case Key::Right:
    return {Qt::Key_Right};
  case Key::SelectAll:
    return {Qt::Key_A, Qt::ControlModifier};
  }
  return {Qt::Key_unknown};
}

class QtDriver final : public scenario::Driver {
public:
  explicit QtDriver(Form2 &window) : window_(window) {
    for (std::size_t row = 0; row < control_table.size(); ++row) {
      if (auto *box = qobject_cast<QLineEdit *>(control(row))) {
        QObject::connect(box, &QLineEdit::textChanged, box, [this, row] { ++changes_[row]; });
      }
    }
  }

  void focus(std::size_t row) override {
    control(row)->setFocus(Qt::TabFocusReason);
    settle();
  }
  void press(scenario::Key key) override {
    const QtKey pressed = qt_key(key);
    QTest::keyClick(QApplication::focusWidget(), pressed.key, pressed.modifiers);
    settle();
  }
  void type(std::string_view utf8_character) override {
    QWidget *focus = QApplication::focusWidget();
    if (utf8_character.size() == 1) {
      QTest::keyClick(focus, utf8_character.front());
    } else {
      // What a keyboard layout or an on-screen keyboard sends for a
      // character beyond ASCII: a key Qt has no code for, with its text.
      const QString text =
          QString::fromUtf8(utf8_character.data(), static_cast<qsizetype>(utf8_character.size()));
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
      QCoreApplication::sendEvent(focus, &press);
      QCoreApplication::sendEvent(focus, &release);
    }
    settle();
  }

  std::string text(std::size_t row) override {
    return qobject_cast<QLineEdit *>(control(row))->text().toStdString();
  }
  std::size_t caret(std::size_t row) override {
    const auto *box = qobject_cast<QLineEdit *>(control(row));
    return box != nullptr ? static_cast<std::size_t>(box->cursorPosition()) : 0;
  }
  std::optional<std::size_t> focused() override {
    QWidget *focus = QApplication::focusWidget();
    for (std::size_t row = 0; focus != nullptr && row < control_table.size(); ++row) {
      if (focus->objectName() ==
          QString::fromUtf8(control_table[row].name.data(),
                            static_cast<qsizetype>(control_table[row].name.size()))) {
        return row;
      }
    }
    return std::nullopt;
  }
  // As the accessibility bridge hands it to a screen reader.
  std::optional<std::string> description(std::size_t row) override {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control(row));
    return accessible->text(QAccessible::Description).toStdString();
  }
  // As QLineEdit's textChanged tells of them.
  std::optional<int> text_changes(std::size_t row) override { return changes_[row]; }
  int messages() override { return static_cast<int>(watch_.seen().size()); }
  bool closed() override { return !window_.isVisible(); }

private:
  QWidget *control(std::size_t row) {
    const std::string_view name = control_table[row].name;
    return window_.findChild<QWidget *>(
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }

  // Runs what the window queued, and gives it the activation back after a
  // message box, as a window manager would (the offscreen platform has none).
  void settle() {
    if (watch_.seen().size() != answered_) {
      answered_ = watch_.seen().size();
      window_.activateWindow();
      static_cast<void>(QTest::qWaitForWindowActive(&window_));
    }
    QCoreApplication::processEvents();
  }

  Form2 &window_;
  MessageWatch watch_;
  std::array<int, control_table.size()> changes_{};
  std::size_t answered_ = 0;
};

} // namespace

class ScenarioTest : public QObject, public WindowFixture {
  Q_OBJECT

private Q_SLOTS:
  void init() { open_window(); }
  void cleanup() { close_window(); }

  void plays_as_the_table_says_data() {
    QTest::addColumn<int>("index");
    const std::vector<scenario::Scenario> &table = scenario::scenarios();
    for (std::size_t i = 0; i < table.size(); ++i) {
      QTest::newRow(table[i].title.c_str()) << static_cast<int>(i);
    }
  }
  void plays_as_the_table_says() {
    QFETCH(int, index);
    const scenario::Scenario &played = scenario::scenarios()[static_cast<std::size_t>(index)];
    QtDriver driver(window());
    const std::vector<std::string> differences = scenario::play(played, driver);
    QVERIFY2(differences.empty(), scenario::report(differences).c_str());
    if (window().isVisible()) {
      verify_results_rewritten();
    }
  }
};

} // namespace tremvik::test

QTEST_MAIN(tremvik::test::ScenarioTest)
#include "scenario_test.moc"
