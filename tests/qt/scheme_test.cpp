// The window under the desktop's colour schemes: the usual one, dark ones
// (set as the application's palette, as qt6ct or a desktop's platform theme
// sets it, before the window opens or while it is open) and high contrast.
// Each box's and label's text, drawn and grabbed, must stand out from its
// background by 4.5 : 1 or more, and each box's frame from the window by
// 3 : 1; under high contrast the window takes the palette's colours. Run with
// QT_QPA_PLATFORMTHEME=gtk3 and a dark GTK_THEME, the desktop's own palette is
// GTK's dark one. On a private session bus, a settings portal of the test's
// own tells the window of the desktop's high-contrast switch.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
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
// High contrast inverse, white on black, as qt6ct offers it; black on white;
// and yellow on black.
QPalette high_contrast_palette() {
  return palette_of(Qt::black, Qt::white, Qt::black, Qt::white, {26, 235, 255}, Qt::black);
}
QPalette high_contrast_white_palette() {
  return palette_of(Qt::white, Qt::black, Qt::white, Qt::black, {55, 0, 110}, Qt::white);
}
QPalette high_contrast_yellow_palette() {
  return palette_of(Qt::black, Qt::yellow, Qt::black, Qt::yellow, Qt::blue, Qt::white);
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

Rgb pixel_at(const QImage &picture, QPoint logical) {
  const qreal ratio = picture.devicePixelRatio();
  return rgb_of(picture.pixelColor(qRound(logical.x() * ratio), qRound(logical.y() * ratio)));
}

const QString portal_service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString a11y_namespace = QStringLiteral("org.gnome.desktop.a11y.interface");
const QString high_contrast_key = QStringLiteral("high-contrast");

// The desktop's settings portal as far as the window asks it: GNOME's
// high-contrast switch, read and changed. An older portal answers Read with
// the value wrapped in a second variant; a hung one never answers.
class FakeSettingsPortal final : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
  enum class Answer { Plain, Wrapped, Never };

  FakeSettingsPortal(bool high_contrast, Answer answer)
      : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, bus_name)),
        high_contrast_(high_contrast), answer_(answer) {
    registered_ =
        bus_.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), this,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
        bus_.registerService(portal_service);
  }
  ~FakeSettingsPortal() override {
    bus_.unregisterService(portal_service);
    QDBusConnection::disconnectFromBus(bus_name);
  }

  bool registered() const { return registered_; }

  void turn(bool high_contrast) {
    high_contrast_ = high_contrast;
    Q_EMIT SettingChanged(a11y_namespace, high_contrast_key, QDBusVariant(high_contrast));
  }

public Q_SLOTS:
  QDBusVariant Read(const QString &name_space, const QString &key) {
    if (answer_ == Answer::Never) {
      setDelayedReply(true);
      return {};
    }
    if (name_space != a11y_namespace || key != high_contrast_key) {
      sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                     QStringLiteral("Requested setting not found"));
      return {};
    }
    const QDBusVariant value(high_contrast_);
    return answer_ == Answer::Wrapped ? QDBusVariant(QVariant::fromValue(value)) : value;
  }

Q_SIGNALS:
  void SettingChanged(const QString &name_space, const QString &key, const QDBusVariant &value);

private:
  static inline const QString bus_name = QStringLiteral("fake settings portal");
  QDBusConnection bus_;
  bool high_contrast_;
  Answer answer_;
  bool registered_ = false;
};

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

  // An empty box is seen by its frame alone: every box's frame, away from
  // the focus, stands out from the window by 3 : 1 on each of its sides.
  void every_box_frame_stands_out_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("with_figures");
    const std::pair<const char *, QPalette> palettes[] = {
        {"the desktop's palette", QApplication::palette()},
        {"dark", dark_palette()},
        {"high contrast inverse", high_contrast_palette()},
        {"high contrast black on white", high_contrast_white_palette()},
        {"high contrast yellow on black", high_contrast_yellow_palette()}};
    for (const auto &[name, palette] : palettes) {
      QTest::addRow("%s, empty", name) << palette << false;
      QTest::addRow("%s, with figures", name) << palette << true;
    }
  }
  void every_box_frame_stands_out() {
    QFETCH(QPalette, palette);
    QFETCH(bool, with_figures);
    QApplication::setPalette(palette);
    open_window();
    if (with_figures) {
      type_sheet(example_sheet);
      QVERIFY(enter_and_answer().empty());
    }
    QApplication::focusWidget()->clearFocus();
    const QImage picture = window().grab().toImage();
    const Rgb face = ink_in(picture, QRect(0, 0, 518, 30), {}).background;
    for (const QLineEdit *each : window().findChildren<QLineEdit *>()) {
      const QRect r = each->geometry();
      const QPoint sides[] = {{r.left(), r.center().y()},
                              {r.right(), r.center().y()},
                              {r.center().x(), r.top()},
                              {r.center().x(), r.bottom()}};
      for (const QPoint side : sides) {
        const Rgb frame = pixel_at(picture, side);
        QVERIFY2(contrast_ratio(frame, face) >= visible_frame_contrast,
                 qPrintable(QStringLiteral("%1's frame at (%2, %3): %4 on %5, %6 : 1")
                                .arg(each->objectName())
                                .arg(side.x())
                                .arg(side.y())
                                .arg(described(frame), described(face))
                                .arg(contrast_ratio(frame, face), 0, 'f', 2)));
      }
    }
  }

  // GNOME's switch, told by the settings portal, brings the high-contrast
  // colours the palette alone does not (Qt 6.4's GTK theme answers the
  // switch with its light palette), and a change follows at once.
  void the_desktops_high_contrast_switch_is_followed_data() {
    QTest::addColumn<bool>("at_start");
    QTest::addColumn<bool>("wrapped");
    QTest::newRow("on at start, then off and on") << true << false;
    QTest::newRow("on at start from an older portal") << true << true;
    QTest::newRow("off at start, then on and off") << false << false;
  }
  void the_desktops_high_contrast_switch_is_followed() {
    if (!QDBusConnection::sessionBus().isConnected()) {
      QSKIP("no session bus: window_scheme_tests_portal runs this on a private one");
    }
    QFETCH(bool, at_start);
    QFETCH(bool, wrapped);
    FakeSettingsPortal portal(at_start, wrapped ? FakeSettingsPortal::Answer::Wrapped
                                                : FakeSettingsPortal::Answer::Plain);
    QVERIFY(portal.registered());
    open_window();
    QTRY_COMPARE(shown_look(), expected_look(at_start));
    portal.turn(!at_start);
    QTRY_COMPARE(shown_look(), expected_look(!at_start));
    portal.turn(at_start);
    QTRY_COMPARE(shown_look(), expected_look(at_start));
  }

  // With no session bus, no portal on it, or a portal that never answers,
  // the window opens at once in its usual look.
  void without_an_answer_the_window_starts_as_usual_data() {
    QTest::addColumn<bool>("hung_portal");
    QTest::newRow("no portal") << false;
    QTest::newRow("a portal that never answers") << true;
  }
  void without_an_answer_the_window_starts_as_usual() {
    QFETCH(bool, hung_portal);
    std::unique_ptr<FakeSettingsPortal> portal;
    if (hung_portal) {
      if (!QDBusConnection::sessionBus().isConnected()) {
        QSKIP("no session bus: window_scheme_tests_portal runs this on a private one");
      }
      portal = std::make_unique<FakeSettingsPortal>(true, FakeSettingsPortal::Answer::Never);
      QVERIFY(portal->registered());
    }
    QElapsedTimer opening;
    opening.start();
    open_window();
    // D-Bus gives up on a call after 25 s: a window that waited for the
    // answer would open no sooner.
    QVERIFY2(opening.elapsed() < 5000, qPrintable(QString::number(opening.elapsed())));
    QTest::qWait(200);
    QCOMPARE(shown_look(), expected_look(false));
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

  // The focus shows at a glance: a ring of focus_ring_width pixels or more
  // all round the control, each of its pixels 3 : 1 or more against what the
  // control shows without the focus. The default button, while the focus is
  // in a box, wears no ring, so it does not look focused too.
  void the_focus_shows_at_a_glance_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("elsewhere");
    const std::pair<const char *, QPalette> palettes[] = {
        {"the desktop's palette", QApplication::palette()},
        {"dark", dark_palette()},
        {"high contrast", high_contrast_palette()}};
    const std::pair<const char *, const char *> controls[] = {{"Text1", "Text2"},
                                                              {"Text12", "Text1"},
                                                              {"Text13", "Text1"},
                                                              {"Command1", "Text1"},
                                                              {"Command3", "Text12"}};
    for (const auto &[scheme, palette] : palettes) {
      for (const auto &[name, elsewhere] : controls) {
        QTest::addRow("%s, %s", scheme, name) << palette << name << elsewhere;
      }
    }
  }
  void the_focus_shows_at_a_glance() {
    QFETCH(QPalette, palette);
    QFETCH(QString, name);
    QFETCH(QString, elsewhere);
    QApplication::setPalette(palette);
    open_window();
    QWidget *shown = control(name);
    control(elsewhere)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(control(elsewhere)->hasFocus());
    const QImage away = shown->grab().toImage();
    shown->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(shown->hasFocus());
    const QImage focused = shown->grab().toImage();
    QCOMPARE(focused.size(), away.size());

    // Along every side, away from the rounded corners, a run of at least
    // focus_ring_width pixels within the outer few that stand out.
    const qreal ratio = focused.devicePixelRatio();
    const int ring = qRound(focus_ring_width * ratio);
    const int band = qRound(6 * ratio);
    const int corner = qRound(4 * ratio);
    const auto stands_out = [&](QPoint at) {
      return contrast_ratio(rgb_of(away.pixelColor(at)), rgb_of(focused.pixelColor(at))) >=
             focus_ring_contrast;
    };
    const auto ring_across = [&](QPoint edge, QPoint inward) {
      int run = 0;
      for (int depth = 0; depth < band; ++depth) {
        run = stands_out(edge + depth * inward) ? run + 1 : 0;
        if (run >= ring) {
          return true;
        }
      }
      return false;
    };
    const int right = focused.width() - 1;
    const int bottom = focused.height() - 1;
    QStringList thin;
    for (int x = corner; x <= right - corner; ++x) {
      if (!ring_across({x, 0}, {0, 1}) || !ring_across({x, bottom}, {0, -1})) {
        thin << QStringLiteral("x %1").arg(x);
      }
    }
    for (int y = corner; y <= bottom - corner; ++y) {
      if (!ring_across({0, y}, {1, 0}) || !ring_across({right, y}, {-1, 0})) {
        thin << QStringLiteral("y %1").arg(y);
      }
    }
    QVERIFY2(thin.isEmpty(), qPrintable(QStringLiteral("no ring of %1 px at 3 : 1 at %2")
                                            .arg(focus_ring_width)
                                            .arg(thin.join(QStringLiteral(", ")))));
  }

private:
  // The window's face, a box's background and its frame, as drawn.
  QString shown_look() {
    const QImage picture = window().grab().toImage();
    const QRect box = control(QStringLiteral("Text13"))->geometry();
    return QStringList{described(ink_in(picture, QRect(0, 0, 518, 30), {}).background),
                       described(ink_in(picture, box.adjusted(3, 3, -3, -3), {}).background),
                       described(pixel_at(picture, {box.left(), box.center().y()}))}
        .join(QStringLiteral(", "));
  }
  QString expected_look(bool high_contrast) const {
    const Scheme scheme =
        scheme_for_setting(system_colours_of(QApplication::palette()), high_contrast);
    return QStringList{described(scheme.window), described(scheme.box), described(scheme.frame)}
        .join(QStringLiteral(", "));
  }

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
