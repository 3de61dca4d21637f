#include "window/run_window.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "window/control_table.h"
#include "window/program_identity.h"
#include "window/qt/field_box.h"
#include "window/qt/form2.h"
#include "window/qt/guarded_application.h"
#include "window/qt/icon_images.h"
#include "window/qt/platform_choice.h"
#include "window/qt/qt_translation.h"
#include "window/qt/song_font.h"
#include "window/qt/workarounds/reader_watch.h"
#include "window/qt/workarounds/wayland_teardown.h"

namespace tremvik {

namespace {

// The icon's images come decoded with the program, so setting the icon
// reads no file: left to QIcon::addFile, Qt would load every image-format
// plugin to let each one guess what a PNG is, and then decode it.
QIcon application_icon() {
  QIcon icon;
  for (const IconImage &image : icon_images) {
    icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar *>(image.pixels.data()),
                                             image.side, image.side, QImage::Format_ARGB32)));
  }
  return icon;
}

} // namespace

int run_window(int argc, char *argv[]) {
  // Every input context Qt can start (compose keys for dead keys and
  // Multi_key, the Chinese input methods, on-screen keyboards built as input
  // methods) acts only on a focused control that takes input-method text and
  // passes keys on untouched to one that does not. No box takes such text, so
  // none is started: a running Chinese input method would otherwise load its
  // plugin and its D-Bus client before the first frame. On-screen keyboards
  // that type by sending keys work as before.
  if (!FieldBox::takes_input_method) {
    qputenv("QT_IM_MODULE", "none");
  }
  if (const std::string_view platform = chosen_platform(desktop_environment(argc, argv));
      !platform.empty()) {
    qputenv("QT_QPA_PLATFORM",
            QByteArray(platform.data(), static_cast<qsizetype>(platform.size())));
  }
  GuardedApplication app(argc, argv);
  QCoreApplication::setApplicationName(QString::fromUtf8(program_name));
  QCoreApplication::setApplicationVersion(QLatin1String(program_version));
  // Ties the window to its desktop entry, so Wayland shells show its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("tremvik"));

  QApplication::setWindowIcon(application_icon());
  install_qt_translation(app);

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
  const ReaderWatch reader_watch;
  const int status = QApplication::exec();
  end_before_wayland_teardown(status);
  return status;
}

} // namespace tremvik
