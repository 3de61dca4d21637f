// Which platform the window takes: X on X11, Wayland first on GNOME and KDE
// Plasma Wayland sessions, Xwayland first on other Wayland desktops, Wayland
// where only Wayland is, and the user's own choice always.

#include <QTest>

#include "window/qt/platform_choice.h"

namespace tremvik::test {

// Two table-driven tests, one for each half of the decision: the first hands ready-made flags to
// chosen_platform, the second checks how desktop_environment sets platform_chosen from the
// environment and the arguments. QTest runs each test once per row of its _data twin.
class PlatformChoiceTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // An expected "xcb;wayland" is a list Qt tries from left to right, so the order matters as much
  // as the names; an empty one names no platform.
  void chosen_platform_data() {
    QTest::addColumn<bool>("platform_chosen");
    QTest::addColumn<bool>("wayland_display");
    QTest::addColumn<bool>("x_display");
    QTest::addColumn<QString>("current_desktop");
    QTest::addColumn<QString>("platform");
    QTest::newRow("X11 desktop") << false << false << true << ""
                                 << "xcb";
    QTest::newRow("GNOME on X11") << false << false << true << "GNOME"
                                  << "xcb";
    QTest::newRow("Wayland desktop with Xwayland, Wayland if it refuses")
        << false << true << true << ""
        << "xcb;wayland";
    QTest::newRow("sway with Xwayland") << false << true << true << "sway"
                                        << "xcb;wayland";
    QTest::newRow("GNOME on Wayland: sharp at fractional scales")
        << false << true << true << "GNOME"
        << "wayland;xcb";
    // The desktop name can be a colon-separated list, and GNOME counts here though it comes
    // second.
    QTest::newRow("Ubuntu's GNOME on Wayland") << false << true << true << "ubuntu:GNOME"
                                               << "wayland;xcb";
    QTest::newRow("KDE Plasma on Wayland") << false << true << true << "KDE"
                                           << "wayland;xcb";
    // Guards against matching by prefix: with both displays present, GNOME itself would give
    // "wayland;xcb".
    QTest::newRow("a name that only starts like one")
        << false << true << true << "GNOME-Flashback-X"
        << "xcb;wayland";
    QTest::newRow("Wayland desktop without Xwayland") << false << true << false << "sway"
                                                      << "wayland";
    QTest::newRow("no display at all: Qt says so") << false << false << false << ""
                                                   << "";
    // The flag tells that a choice was made, not which one. Without it, these same displays and
    // sway give "xcb;wayland".
    QTest::newRow("QT_QPA_PLATFORM=wayland on sway") << true << true << true << "sway"
                                                     << "";
    QTest::newRow("QT_QPA_PLATFORM=xcb on GNOME") << true << true << true << "GNOME"
                                                  << "";
    QTest::newRow("QT_QPA_PLATFORM=xcb without Wayland") << true << false << true << ""
                                                         << "";
  }
  void chosen_platform() {
    QFETCH(bool, platform_chosen);
    QFETCH(bool, wayland_display);
    QFETCH(bool, x_display);
    QFETCH(QString, current_desktop);
    QFETCH(QString, platform);
    // The braced argument and its string are gone after this statement, so the returned view must
    // not point into the desktop name.
    const std::string_view chosen = tremvik::chosen_platform(
        {platform_chosen, wayland_display, x_display, current_desktop.toStdString()});
    QCOMPARE(QString::fromLatin1(chosen.data(), static_cast<qsizetype>(chosen.size())), platform);
  }

  void the_command_line_and_environment_are_read_data() {
    QTest::addColumn<QByteArray>("qt_qpa_platform");
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("nothing said") << QByteArray() << QByteArray("--version") << false;
    QTest::newRow("QT_QPA_PLATFORM") << QByteArray("wayland") << QByteArray() << true;
    // Being set is not enough: a test for the variable's mere presence would fail this row.
    QTest::newRow("an empty QT_QPA_PLATFORM") << QByteArray("") << QByteArray() << false;
    QTest::newRow("-platform") << QByteArray() << QByteArray("-platform") << true;
  }
  void the_command_line_and_environment_are_read() {
    QFETCH(QByteArray, qt_qpa_platform);
    QFETCH(QByteArray, argument);
    QFETCH(bool, chosen);
    const QByteArray saved = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", qt_qpa_platform);
    QByteArray program("tremvik");
    // argv needs writable char pointers, hence the named QByteArrays, which must outlive the call.
    char *argv[] = {program.data(), argument.data(), nullptr};
    // An empty argument gives a count of 1, so that row tests the variable alone.
    const DesktopEnvironment read = desktop_environment(argument.isEmpty() ? 1 : 2, argv);
    // Put back before the comparison, since a failing QCOMPARE returns at once and would leave the
    // row's value behind.
    qputenv("QT_QPA_PLATFORM", saved);
    QCOMPARE(read.platform_chosen, chosen);
  }
};

} // namespace tremvik::test

// Without a GUI application no platform plugin is loaded, so the test runs with no display.
QTEST_GUILESS_MAIN(tremvik::test::PlatformChoiceTest)
#include "platform_choice_test.moc"
