// Tremvik: creates the calculator window and runs it until it is closed.

#include <QApplication>
#include <QIcon>

#include "window/form2.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Tremvik"));
  QCoreApplication::setApplicationVersion(QStringLiteral("1.00"));
  // Ties the window to its desktop entry, so Wayland shells show its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("tremvik"));

  QIcon icon;
  for (const char *size : {"16", "32", "48"}) {
    icon.addFile(QStringLiteral(":/icons/tremvik-%1.png").arg(QLatin1String(size)));
  }
  QApplication::setWindowIcon(icon);

  tremvik::Form2 window;
  window.show();
  return QApplication::exec();
}
