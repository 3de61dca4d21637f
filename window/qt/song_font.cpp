#include "window/qt/song_font.h"

#include <QFontDatabase>
#include <QStringList>

#include "window/qt/qt_text.h"
#include "window/window_look.h"

namespace tremvik {

namespace {

QStringList song_families() {
  QStringList families;
  for (const std::string_view family : tremvik::song_families) {
    families.append(qt_text(family));
  }
  return families;
}

// Qt takes the first family of a list that it finds installed, so asking for
// that one alone shows the same face. It is also much cheaper at start: every
// missing family first sends the match through fontconfig's fallback sort, and
// for a font of several families Qt works out the fallbacks of each face it
// loads at once, where for a single family it waits for a character the face
// lacks. isSmoothlyScalable is the query that, like Qt's matching, also knows
// a face by its other names: on a Chinese desktop the font database lists AR
// PL SungtiL GB as 文鼎ＰＬ简报宋. Every Song face of the list is an outline face.
QStringList families_to_ask_for() {
  static const QStringList families = [] {
    const QStringList wanted = song_families();
    for (const QString &family : wanted) {
      if (QFontDatabase::isSmoothlyScalable(family)) {
        return QStringList{family};
      }
    }
    return wanted;
  }();
  return families;
}

} // namespace

QFont song_font(int pixel_size) {
  QFont font;
  font.setFamilies(families_to_ask_for());
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(pixel_size);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

} // namespace tremvik
