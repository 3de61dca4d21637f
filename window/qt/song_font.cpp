#include "window/qt/song_font.h"

namespace tremvik {

QStringList song_families() {
  return {QStringLiteral("SimSun"),
          QStringLiteral("宋体"),
          QStringLiteral("NSimSun"),
          QStringLiteral("AR PL SungtiL GB"),
          QStringLiteral("Noto Serif CJK SC"),
          QStringLiteral("AR PL UMing CN")};
}

QFont song_font(int pixel_size) {
  QFont font;
  font.setFamilies(song_families());
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(pixel_size);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

} // namespace tremvik
