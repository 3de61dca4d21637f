#include "window/qt/wayland_maximise_refusal.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#if __has_include("xdg-shell-client-protocol.h")
// Only the request's inline marshalling is used: the interface tables stay
// the ones Qt's shell plugin was built with.
#include "xdg-shell-client-protocol.h"
#define TREMVIK_REFUSES_WAYLAND_MAXIMISE 1
#endif

namespace tremvik {

void refuse_maximise_on_wayland([[maybe_unused]] QWidget *window) {
#ifdef TREMVIK_REFUSES_WAYLAND_MAXIMISE
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    return;
  }
  // The window's own QWindow, made now rather than at show.
  window->winId();
  QWindow *handle = window->windowHandle();
  // Emitted right after Qt has queued its set_maximized, before anything is
  // sent to the compositor; and when a compositor maximises of its own
  // accord, which is then undone as soon as it can be.
  QObject::connect(handle, &QWindow::windowStateChanged, window, [handle](Qt::WindowState state) {
    if (state != Qt::WindowMaximized) {
      return;
    }
    auto *toplevel = static_cast<xdg_toplevel *>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("xdg_toplevel",
                                                                            handle));
    if (toplevel != nullptr) {
      xdg_toplevel_unset_maximized(toplevel);
    }
    // A compositor that reads both requests may find nothing changed and
    // say nothing: the window is told itself that it is not maximised, so
    // that the title bar's next click asks to maximise again.
    QMetaObject::invokeMethod(
        handle,
        [handle] { handle->setWindowStates(handle->windowStates() & ~Qt::WindowMaximized); },
        Qt::QueuedConnection);
  });
#endif
}

} // namespace tremvik
