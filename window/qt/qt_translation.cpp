/*
 * Loads a translator and hands it to the application, or discards it when loading fails.
 */
#include "window/qt/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tremvik {

void install_qt_translation(QCoreApplication &app) {
  auto *translator = new QTranslator(&app);
  if (translator->load(QStringLiteral("qtbase_zh_CN"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // Installing takes no ownership: the parent `app` deletes the translator.
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

} // namespace tremvik
