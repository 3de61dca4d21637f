// On a Wayland compositor that holds a client to a maximised configure
// (weston ends the connection of a client that acknowledges one at another
// size): Qt's own title bar asking to maximise the window, as its button and
// a double click on it do, must leave the program running, the window at its
// fixed size in its normal state, and every box as typed. Run by
// on_weston.sh, with QT_QPA_PLATFORM=wayland.

#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <QElapsedTimer>

#include <wayland-client.h>

#include "window_fixture.h"

namespace tremvik::test {

namespace {

// Waits, for at most ten seconds, until the compositor has shown a frame of
// the window committed after everything sent so far: a commit is where
// weston judges the acknowledgement of a configure, and ends the connection
// of a client that acknowledged a maximised one at another size.
bool new_frame_shown(QWidget &window) {
  QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
  auto *display = static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display"));
  auto *surface =
      static_cast<wl_surface *>(native->nativeResourceForWindow("surface", window.windowHandle()));
  if (display == nullptr || surface == nullptr) {
    return false;
  }
  // The frame's callback comes on a queue of the test's own, which Qt's
  // event thread leaves alone.
  wl_event_queue *queue = wl_display_create_queue(display);
  auto *wrapped = static_cast<wl_surface *>(wl_proxy_create_wrapper(surface));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapped), queue);
  bool shown = false;
  static const wl_callback_listener listener{
      [](void *data, wl_callback *, uint32_t) { *static_cast<bool *>(data) = true; }};
  wl_callback *callback = wl_surface_frame(wrapped);
  wl_callback_add_listener(callback, &listener, &shown);
  wl_proxy_wrapper_destroy(wrapped);
  QElapsedTimer waited;
  waited.start();
  while (!shown && waited.elapsed() < 10'000) {
    window.update();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (wl_display_roundtrip_queue(display, queue) < 0) {
      break;
    }
  }
  wl_callback_destroy(callback);
  wl_event_queue_destroy(queue);
  return shown;
}

} // namespace

class WaylandMaximiseTest : public QObject, public WindowFixture {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland")); }
  void init() { open_window(); }
  void cleanup() { close_window(); }

  void a_maximise_from_the_title_bar_changes_nothing_data() {
    QTest::addColumn<int>("requests");
    QTest::newRow("one click") << 1;
    QTest::newRow("a double click, then a click") << 3;
  }
  void a_maximise_from_the_title_bar_changes_nothing() {
    QFETCH(int, requests);
    type_sheet(example_sheet);
    // A headless weston has no seat, so no window is active: keys go to the box.
    QTest::keyClick(box(QStringLiteral("Text12")), Qt::Key_Return);
    QCOMPARE(shown(result_boxes), example_results);
    const QSize fixed = window().size();
    QVERIFY(new_frame_shown(window()));

    QWindow *handle = window().windowHandle();
    for (int i = 0; i < requests; ++i) {
      // What Qt's title bar does for its maximise button.
      handle->setWindowStates(handle->windowStates() ^ Qt::WindowMaximized);
      QVERIFY(new_frame_shown(window()));
    }

    // Where the compositor configured the maximise before it read the
    // refusal, the window had the output's size for a moment.
    QTRY_VERIFY(!(handle->windowStates() & Qt::WindowMaximized));
    QTRY_COMPARE(window().size(), fixed);
    // Fixed again, so that compositors still read it as not resizable.
    QTRY_COMPARE(window().maximumSize(), fixed);
    QCOMPARE(window().minimumSize(), fixed);
    QCOMPARE(shown(input_boxes), example_sheet);
    QCOMPARE(shown(result_boxes), example_results);
    verify_results_rewritten();
  }
};

} // namespace tremvik::test

QTEST_MAIN(tremvik::test::WaylandMaximiseTest)
#include "wayland_maximise_test.moc"
