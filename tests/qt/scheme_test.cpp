// The window under the desktop's colour schemes: the usual one, dark ones
// (set as the application's palette, as qt6ct or a desktop's platform theme
// sets it, before the window opens or while it is open) and high contrast.
// Each box's and label's text, drawn and grabbed, must stand out from its
// background by 4.5 : 1 or more; under high contrast the window takes the
// palette's colours. Run with QT_QPA_PLATFORMTHEME=gtk3 and a dark GTK_THEME,
// the desktop's own palette is GTK's dark one.

#include <QDir>
#include <QLibraryInfo>
#include <QTest>

#include <map>

#include "window/scheme.h"
#include "window_fixture.h"

namespace tremvik::test {

namespace {

Rgb rgb_of(QColor colour) {
  return {colour.red(), colour.green(), colour.blue()};
}

QPalette palette_of(QColor face, QColor face_text, QColor field, QColor field_text,
                    QColor selection, QColor selection_text) {
  QPalette palette(face_text, face, face.lighter(), face.darker(), face.darker(120), field_text,
                   face_text, field, face);
  palette.setColor(QPalette::Highlight, selection);
  palette.setColor(QPalette::HighlightedText, selection_text);
  palette.setColor(QPalette::ButtonText, face_text);
  palette.setColor(QPalette::PlaceholderText, field_text);
  return palette;
}

// Qt's own dark example palette, and one as qt6ct's "darker" scheme gives it.
QPalette dark_palette() {
  return palette_of({53, 53, 53}, Qt::white, {42, 42, 42}, Qt::white, {42, 130, 218}, Qt::black);
}
QPalette darker_palette() {
  return palette_of({35, 35, 35}, {230, 230, 230}, {25, 25, 25}, {235, 235, 235}, {60, 90, 140},
                    {250, 250, 250});
}
QPalette high_contrast_palette() {
  return palette_of(Qt::black, Qt::white, Qt::black, Qt::white, {26, 235, 255}, Qt::black);
}

struct Ink {
  Rgb background;
  Rgb text;
  double contrast;
};

// The background is the colour most of the area has; the text's colour is
// the pixel least like it.
Ink ink_in(const QImage &picture, const QRect &area, const QList<QRect> &covered) {
  const qreal ratio = picture.devicePixelRatio();
  std::map<QRgb, int> counts;
  std::vector<QRgb> pixels;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QPoint logical(x, y);
      if (std::any_of(covered.begin(), covered.end(),
                      [&](const QRect &r) { return r.contains(logical); })) {
        continue;
      }
      const QRgb pixel = picture.pixel(qRound(x * ratio), qRound(y * ratio));
      ++counts[pixel];
      pixels.push_back(pixel);
    }
  }
  Ink ink{};
  if (counts.empty()) {
    return ink;
  }
  ink.background =
      rgb_of(QColor::fromRgb(std::max_element(counts.begin(), counts.end(), [](auto &a, auto &b) {
                               return a.second < b.second;
                             })->first));
  ink.text = ink.background;
  ink.contrast = 1;
  for (const QRgb pixel : pixels) {
    const Rgb each = rgb_of(QColor::fromRgb(pixel));
    const double contrast = contrast_ratio(each, ink.background);
    if (contrast > ink.contrast) {
      ink = {ink.background, each, contrast};
    }
  }
  return ink;
}

QString described(Rgb colour) {
  return QStringLiteral("RGB(%1, %2, %3)").arg(colour.red).arg(colour.green).arg(colour.blue);
}

} // namespace

class SchemeTest : public QObject, public WindowFixture {
  Q_OBJECT

private Q_SLOTS:
  void initTestCase() { desktop_palette_ = QApplication::palette(); }
  void cleanup() {
    close_window();
    QApplication::setPalette(desktop_palette_);
  }

  // With QT_QPA_PLATFORMTHEME=gtk3, the GTK theme's palette must have come
  // through: otherwise the rows below would test Qt's light one.
  void the_gtk_theme_gives_its_palette() {
    if (qgetenv("QT_QPA_PLATFORMTHEME") != "gtk3") {
      QSKIP("the desktop's palette is Qt's own here; QT_QPA_PLATFORMTHEME=gtk3 tests GTK's");
    }
    const QString plugin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes");
    if (QDir(plugin).entryList({QStringLiteral("libqgtk3*")}).isEmpty()) {
      QSKIP("Qt's GTK platform theme is not installed (Debian package qt6-gtk-platformtheme)");
    }
    const Rgb face = rgb_of(QApplication::palette().color(QPalette::Window));
    QVERIFY2(relative_luminance(face) < 0.1,
             qPrintable(QStringLiteral("GTK_THEME=%1 gives a face of %2")
                            .arg(qEnvironmentVariable("GTK_THEME"), described(face))));
  }

  void every_text_reads_on_its_background_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("while_open");
    QTest::newRow("the desktop's palette") << QApplication::palette() << false;
    QTest::newRow("dark") << dark_palette() << false;
    QTest::newRow("darker") << darker_palette() << false;
    QTest::newRow("dark, switched to while open") << dark_palette() << true;
    QTest::newRow("high contrast") << high_contrast_palette() << false;
    QTest::newRow("high contrast, switched to while open") << high_contrast_palette() << true;
  }
  void every_text_reads_on_its_background() {
    QFETCH(QPalette, palette);
    QFETCH(bool, while_open);
    if (!while_open) {
      QApplication::setPalette(palette);
    }
    open_window();
    if (while_open) {
      QApplication::setPalette(palette);
    }
    // Every box holds figures, the results included.
    type_sheet(example_sheet);
    QVERIFY(enter_and_answer().empty());
    QCOMPARE(shown(result_boxes), example_results);
    QApplication::focusWidget()->clearFocus();

    const QImage picture = window().grab().toImage();
    QList<QRect> boxes;
    for (const QWidget *child : window().findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
      if (qobject_cast<const QLabel *>(child) == nullptr) {
        boxes << child->geometry();
      }
    }
    for (const QLabel *label : window().findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
      const Ink ink = ink_in(picture, label->geometry().intersected(window().rect()), boxes);
      QVERIFY2(
          ink.contrast >= readable_contrast,
          qPrintable(QStringLiteral("%1: %2 on %3, %4 : 1")
                         .arg(label->objectName(), described(ink.text), described(ink.background))
                         .arg(ink.contrast, 0, 'f', 2)));
    }
    for (const QLineEdit *each : window().findChildren<QLineEdit *>()) {
      // Inside the frame.
      const Ink ink = ink_in(picture, each->geometry().adjusted(3, 3, -3, -3), {});
      QVERIFY2(ink.contrast >= readable_contrast,
               qPrintable(QStringLiteral("%1 «%2»: %3 on %4, %5 : 1")
                              .arg(each->objectName(), each->text(), described(ink.text),
                                   described(ink.background))
                              .arg(ink.contrast, 0, 'f', 2)));
    }

    // The fixed backgrounds stay, unless the desktop asks for high contrast.
    const SystemColours system = system_colours_of(QApplication::palette());
    const bool high_contrast = looks_high_contrast(system);
    const Rgb face = ink_in(picture, QRect(0, 0, 518, 30), {}).background;
    const Rgb box =
        ink_in(picture, control("Text13")->geometry().adjusted(3, 3, -3, -3), {}).background;
    QCOMPARE(described(face), described(high_contrast ? system.face : window_colour));
    QCOMPARE(described(box), described(high_contrast ? system.field : box_colour));
  }

  // Selected text in a box reads on the selection's colour.
  void selected_text_reads_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("the desktop's palette") << QApplication::palette();
    QTest::newRow("dark") << dark_palette();
    QTest::newRow("high contrast") << high_contrast_palette();
  }
  void selected_text_reads() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    open_window();
    type_into({{"Text12", "888888"}});
    box("Text12")->selectAll();
    const QImage picture = window().grab().toImage();
    const Ink ink = ink_in(picture, control("Text12")->geometry().adjusted(5, 5, -60, -5), {});
    const QPalette shown = box("Text12")->palette();
    QCOMPARE(described(ink.background), described(rgb_of(shown.color(QPalette::Highlight))));
    QVERIFY2(
        ink.contrast >= readable_selection_contrast,
        qPrintable(QStringLiteral("%1 on %2").arg(described(ink.text), described(ink.background))));
  }

private:
  static SystemColours system_colours_of(const QPalette &palette) {
    return {rgb_of(palette.color(QPalette::Window)),
            rgb_of(palette.color(QPalette::WindowText)),
            rgb_of(palette.color(QPalette::Base)),
            rgb_of(palette.color(QPalette::Text)),
            rgb_of(palette.color(QPalette::Highlight)),
            rgb_of(palette.color(QPalette::HighlightedText)),
            rgb_of(palette.color(QPalette::Disabled, QPalette::Text))};
  }

  QPalette desktop_palette_;
};

} // namespace tremvik::test

QTEST_MAIN(tremvik::test::SchemeTest)
#include "scheme_test.moc"
