#include "window/qt/workarounds/wayland_maximise_refusal.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <functional>

#if __has_include("xdg-shell-client-protocol.h")
#include <wayland-client.h>
// Only the request's inline marshalling is used: the interface tables stay
// the ones Qt's shell plugin was built with.
#include "xdg-shell-client-protocol.h"
#define TREMVIK_REFUSES_WAYLAND_MAXIMISE 1
#endif

namespace tremvik {

#ifdef TREMVIK_REFUSES_WAYLAND_MAXIMISE

namespace {

// Calls then() once the compositor has answered everything sent so far,
// configures included. Its answer to a sync comes at once, and a configure on
// the compositor's next idle moment, after that; so a second sync, sent when
// the first is answered, is answered after the configure. The callbacks come
// on Qt's own queue, in order with the configures, on the window's thread.
void after_the_compositor_answers(wl_display *display, int syncs, std::function<void()> then) {
  struct Pending {
    wl_display *display;
    int syncs;
    std::function<void()> then;
  };
  static const wl_callback_listener listener{[](void *data, wl_callback *callback, uint32_t) {
    wl_callback_destroy(callback);
    auto *pending = static_cast<Pending *>(data);
    if (--pending->syncs > 0) {
      wl_callback_add_listener(wl_display_sync(pending->display), &listener, pending);
      wl_display_flush(pending->display);
      return;
    }
    // Behind Qt's own handling of the configures that came before.
    QMetaObject::invokeMethod(qApp, std::move(pending->then), Qt::QueuedConnection);
    delete pending;
  }};
  wl_callback_add_listener(wl_display_sync(display), &listener,
                           new Pending{display, syncs, std::move(then)});
  wl_display_flush(display);
}

} // namespace

void refuse_maximise_on_wayland(QWidget *window) {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    return;
  }
  QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
  auto *display = static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display"));
  // The window's own QWindow, made now rather than at show.
  window->winId();
  QWindow *handle = window->windowHandle();
  if (display == nullptr || handle == nullptr) {
    return;
  }
  const QSize fixed = window->minimumSize();
  // Emitted right after Qt has queued its set_maximized, and when a
  // compositor maximises of its own accord.
  QObject::connect(handle, &QWindow::windowStateChanged, window,
                   [window, handle, display, fixed](Qt::WindowState state) {
                     if (state != Qt::WindowMaximized) {
                       return;
                     }
                     // Qt's event thread may have sent set_maximized already, and
                     // the compositor may configure the maximised state before it
                     // reads the refusal: until the compositor has answered, the
                     // window takes whatever size it is given, so that Qt never
                     // acknowledges a maximise at the fixed size.
                     window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                     auto *toplevel = static_cast<xdg_toplevel *>(
                         QGuiApplication::platformNativeInterface()->nativeResourceForWindow(
                             "xdg_toplevel", handle));
                     if (toplevel != nullptr) {
                       xdg_toplevel_unset_maximized(toplevel);
                     }
                     after_the_compositor_answers(
                         display, 2, [window = QPointer<QWidget>(window), handle, fixed] {
                           if (window == nullptr) {
                             return;
                           }
                           // A compositor that read both requests together may
                           // have found nothing changed and said nothing: the
                           // window is told itself that it is not maximised.
                           handle->setWindowStates(handle->windowStates() & ~Qt::WindowMaximized);
                           window->setFixedSize(fixed);
                         });
                   });
}

#else

void refuse_maximise_on_wayland(QWidget *) {}

#endif

} // namespace tremvik
