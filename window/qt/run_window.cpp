#include "window/run_window.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include "window/control_table.h"
#include "window/qt/form2.h"
#include "window/qt/song_font.h"

namespace tremvik {

namespace {

// The icon's images are read as the PNGs they are: asked to guess a format,
// Qt would load every image-format plugin to let each one look at them.
QIcon application_icon() {
  QIcon icon;
  for (const char *size : {"16", "32", "48"}) {
    QImageReader reader(QStringLiteral(":/icons/tremvik-%1.png").arg(QLatin1String(size)), "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  return icon;
}

} // namespace

int run_window(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Tremvik"));
  QCoreApplication::setApplicationVersion(QStringLiteral("1.00"));
  // Ties the window to its desktop entry, so Wayland shells show its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("tremvik"));

  QApplication::setWindowIcon(application_icon());

  // A new line edit lays out its text once in the application's font before
  // it takes its own. While the window is built that font is the window's
  // Song face, so no other face is opened for it; the desktop's font is back
  // before anything else is made, so the message box and the boxes' menus
  // look as they always have.
  const QFont desktop_font = QGuiApplication::font();
  QGuiApplication::setFont(song_font(window_font_pixels));
  Form2 window;
  QGuiApplication::setFont(desktop_font);

  window.show();
  return QApplication::exec();
}

} // namespace tremvik
