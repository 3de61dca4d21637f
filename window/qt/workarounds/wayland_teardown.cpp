/*
 * On the "wayland" platform, flushes stdio by hand, since _Exit runs no destructors or atexit
 * handlers.
 */
#include "window/qt/workarounds/wayland_teardown.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace tremvik {

void end_before_wayland_teardown(int status) {
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
}

} // namespace tremvik
