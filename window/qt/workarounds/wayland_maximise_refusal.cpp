#include "window/qt/workarounds/wayland_maximise_refusal.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <private/qwindow_p.h>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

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

// The maximum size Qt's Wayland window bounds a configure's size by, set
// without telling the compositor: it keeps reading the fixed size, and Qt
// sends nothing (a change of the window's own maximum size is sent and
// committed at once, with whatever picture the window has then).
void bound_configures_by(QWindow *handle, QSize maximum) {
  QWindowPrivate::get(handle)->maximumSize = maximum;
}

const QSize unbounded{QWINDOWSIZE_MAX, QWINDOWSIZE_MAX};

struct Refusal {
  QWidget *window;
  QWindow *handle;
  wl_display *display;
  QSize fixed;
  bool waiting = false;
  int tries = 0;

  // Asks the compositor for the normal state, and, once it has answered, asks
  // again until its configure has brought the window back to its size. A
  // compositor that reads the refusal before it holds the maximised state
  // (weston, when it configured the maximise itself) finds nothing changed
  // and says nothing; asked again after that, it configures the normal state.
  void refuse() {
    auto *toplevel = static_cast<xdg_toplevel *>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("xdg_toplevel",
                                                                            handle));
    if (toplevel != nullptr) {
      xdg_toplevel_unset_maximized(toplevel);
    }
    after_the_compositor_answers(display, 2, [this, window = QPointer<QWidget>(window)] {
      if (window == nullptr) {
        return;
      }
      // A compositor that read both requests together may have found nothing
      // changed and said nothing: the window is told itself that it is not
      // maximised.
      handle->setWindowStates(handle->windowStates() & ~Qt::WindowMaximized);
      if (window->size() != fixed && ++tries < 10) {
        refuse();
        return;
      }
      bound_configures_by(handle, fixed);
      waiting = false;
    });
  }
};

// Qt applies a configure from a call queued on its platform window: it
// resizes the window within the bound above, acknowledges the configure, and
// only then tells the window of the new state. For each such call the bound
// is lifted, so that a maximise the compositor asks of its own accord (weston's
// Super+Shift+M) is taken at the size it is acknowledged at, and drawn at once,
// before the refusal is answered. Any other configure that would change the
// size (a fullscreen) is taken at the fixed size, as without the lift, which
// compositors allow; the bound is put back before anything is committed.
class ConfigureWatch : public QObject {
public:
  explicit ConfigureWatch(Refusal *refusal) : QObject(refusal->window), refusal_(refusal) {}
  ~ConfigureWatch() override { delete refusal_; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::MetaCall || applying_) {
      return false;
    }
    applying_ = true;
    QWidget *window = refusal_->window;
    bound_configures_by(refusal_->handle, unbounded);
    watched->event(event);
    if (window->size() != refusal_->fixed) {
      // The configure's state, and with a maximise the refusal, now.
      QWindowSystemInterface::flushWindowSystemEvents();
    }
    if (refusal_->waiting) {
      if (window->size() != refusal_->fixed) {
        window->repaint();
      }
    } else {
      bound_configures_by(refusal_->handle, refusal_->fixed);
      if (window->size() != refusal_->fixed) {
        window->resize(refusal_->fixed);
      }
    }
    applying_ = false;
    return true;
  }

private:
  Refusal *refusal_;
  bool applying_ = false;
};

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
  // Qt's Wayland window is a QObject too; its queued calls apply configures.
  auto *platform = handle != nullptr ? dynamic_cast<QObject *>(handle->handle()) : nullptr;
  if (display == nullptr || platform == nullptr) {
    return;
  }
  auto *refusal = new Refusal{window, handle, display, window->minimumSize()};
  platform->installEventFilter(new ConfigureWatch(refusal));
  // Emitted right after Qt has queued its set_maximized, and when a
  // compositor maximises of its own accord.
  QObject::connect(handle, &QWindow::windowStateChanged, window, [refusal](Qt::WindowState state) {
    if (state != Qt::WindowMaximized || refusal->waiting) {
      return;
    }
    // Qt's event thread may have sent set_maximized already, and the
    // compositor may configure the maximised state before it reads the
    // refusal: until the compositor has answered, the window takes whatever
    // size it is given, so that Qt never acknowledges a maximise at the
    // fixed size.
    refusal->waiting = true;
    refusal->tries = 0;
    bound_configures_by(refusal->handle, unbounded);
    refusal->refuse();
  });
}

#else

void refuse_maximise_on_wayland(QWidget *) {}

#endif

} // namespace tremvik
