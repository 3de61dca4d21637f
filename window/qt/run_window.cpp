#include "window/run_window.h"

#include <QApplication>
#include <QIcon>

#include "window/program_version.h"
#include "window/qt/form2.h"
#include "window/qt/qt_translation.h"

namespace tremvik {

int run_window(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Tremvik"));
  QCoreApplication::setApplicationVersion(QLatin1String(program_version));
  // Ties the window to its desktop entry, so Wayland shells show its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("tremvik"));

  QIcon icon;
  for (const char *size : {"16", "32", "48"}) {
    icon.addFile(QStringLiteral(":/icons/tremvik-%1.png").arg(QLatin1String(size)));
  }
  QApplication::setWindowIcon(icon);
  install_qt_translation(app);

  Form2 window;
  window.show();
  return QApplication::exec();
}

} // namespace tremvik
