// The look of the window: geometry, fonts, colours, stacking, frame and the
// names a screen reader hears. The same program also runs at a device pixel
// ratio of 2, where every figure in logical pixels must stay the same.

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QRawFont>
#include <QScreen>
#include <QTest>

#include "window/program_identity.h"
#include "window/twips.h"
#include "window_fixture.h"

namespace tremvik::test {

namespace {

// The faces a control may be drawn in: SimSun or an equivalent Song face.
const QStringList song_faces{
    "SimSun", "宋体", "NSimSun", "AR PL SungtiL GB", "Noto Serif CJK SC", "AR PL UMing CN"};

// The names the installed ones go by here: the desktop's language may give a
// face another one (文鼎ＰＬ简报宋 for AR PL SungtiL GB on a Chinese desktop).
QStringList installed_song_faces() {
  // A face is tried by each name in song_faces. QFontInfo then reports the family the font
  // matched, so the list holds names that can be compared directly with a control's resolved
  // family. With none of the faces installed the list is empty and every font row fails.
  QStringList names;
  for (const QString &face : song_faces) {
    if (QFontDatabase::isSmoothlyScalable(face)) {
      names << QFontInfo(QFont(face)).family();
    }
  }
  return names;
}

// The face that draws Chinese text in a font.
QString chinese_face(const QFont &font) {
  // QFontInfo names the main family even when another face supplies the Chinese glyphs. Asking for
  // the raw font of the Simplified Chinese writing system gives the face that draws them, so a
  // silent fallback shows up as a different name.
  return QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese).familyName();
}

// The colour of one logical pixel of a grabbed picture, whatever its scale.
QColor colour_at(const QImage &picture, QPoint logical) {
  // pixelColor counts in device pixels. At a ratio of 1.5 the logical point (300, 45) is read at
  // (450, 68), the 67.5 being rounded up.
  const qreal ratio = picture.devicePixelRatio();
  return picture.pixelColor(qRound(logical.x() * ratio), qRound(logical.y() * ratio));
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the rows for the slot of
// the same name, which then runs once per row with QFETCH reading the columns by their names.
class LayoutTest : public QObject, public WindowFixture {
  Q_OBJECT

private Q_SLOTS:
  // Qt Test calls this before every test and every data row, so what one test types into the boxes
  // can't reach the next.
  void init() { open_window(); }
  // Runs after a failed test too, although QVERIFY and QCOMPARE leave the test function early.
  void cleanup() { close_window(); }

  // At 15 twips to a pixel, 7770 gives 518 exactly, while 1600 gives 106.67 and so 107. Truncating
  // would make the buttons one pixel too narrow and too low.
  void twips_round_to_the_nearest_pixel_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("window width") << 7770 << 518;
    QTest::newRow("window height") << 3735 << 249;
    QTest::newRow("small box width, 53.3") << 800 << 53;
    QTest::newRow("button width, 106.7") << 1600 << 107;
    QTest::newRow("button height, 28.7") << 430 << 29;
    // 7/15 is 0.47 and 8/15 is 0.53. As 15 is odd, no whole number of twips falls exactly on half
    // a pixel, and these two rows pin the turning point.
    QTest::newRow("7 twips round down") << 7 << 0;
    QTest::newRow("8 twips round up") << 8 << 1;
  }
  void twips_round_to_the_nearest_pixel() {
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(twips_to_pixels(twips), pixels);
  }

  void window_frame_is_fixed_and_centred() {
    QCOMPARE(window().windowTitle(), QString::fromUtf8(program_name));
    QCOMPARE(window().size(), QSize(518, 249));
    // Equal minimum and maximum sizes are what keep the user from resizing the window, so both
    // must match the size itself.
    QCOMPARE(window().minimumSize(), QSize(518, 249));
    QCOMPARE(window().maximumSize(), QSize(518, 249));
    const Qt::WindowFlags flags = window().windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // QRect::center works in whole pixels and an even side has no middle pixel, so a small error
    // is allowed. The limit is the sum of both directions: one pixel off each way passes, two and
    // one does not.
    const QPoint offset =
        window().geometry().center() - window().screen()->availableGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2, "the window opens centred on its screen");
  }

  // Pixels worked out by hand from the twips of the layout (15 to a pixel).
  void every_control_sits_where_the_layout_puts_it_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("Label9") << "Label9" << QRect(424, 8, 89, 233);
    QTest::newRow("Label1") << "Label1" << QRect(160, 16, 233, 33);
    QTest::newRow("Label2") << "Label2" << QRect(8, 56, 25, 33);
    QTest::newRow("Text1") << "Text1" << QRect(24, 56, 53, 24);
    QTest::newRow("Text2") << "Text2" << QRect(88, 56, 53, 24);
    QTest::newRow("Text3") << "Text3" << QRect(152, 56, 53, 24);
    QTest::newRow("Text5") << "Text5" << QRect(216, 56, 53, 24);
    QTest::newRow("Text6") << "Text6" << QRect(280, 56, 100, 24);
    QTest::newRow("Label4") << "Label4" << QRect(384, 64, 49, 23);
    QTest::newRow("Label3") << "Label3" << QRect(8, 96, 17, 33);
    QTest::newRow("Text4") << "Text4" << QRect(24, 96, 53, 24);
    QTest::newRow("Text7") << "Text7" << QRect(88, 96, 53, 24);
    QTest::newRow("Text8") << "Text8" << QRect(152, 96, 53, 24);
    QTest::newRow("Text9") << "Text9" << QRect(216, 96, 53, 24);
    QTest::newRow("Text10") << "Text10" << QRect(280, 96, 100, 24);
    QTest::newRow("Label5") << "Label5" << QRect(384, 96, 41, 23);
    QTest::newRow("Label6") << "Label6" << QRect(32, 128, 65, 25);
    QTest::newRow("Label7") << "Label7" << QRect(184, 128, 65, 25);
    QTest::newRow("Label8") << "Label8" << QRect(304, 128, 57, 25);
    QTest::newRow("Text11") << "Text11" << QRect(24, 144, 100, 29);
    QTest::newRow("Text12") << "Text12" << QRect(152, 144, 100, 29);
    QTest::newRow("Text13") << "Text13" << QRect(280, 144, 100, 29);
    QTest::newRow("Command1") << "Command1" << QRect(24, 200, 107, 29);
    QTest::newRow("Command3") << "Command3" << QRect(152, 200, 107, 29);
    QTest::newRow("Command5") << "Command5" << QRect(280, 200, 107, 29);
  }
  void every_control_sits_where_the_layout_puts_it() {
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    QCOMPARE(control(name)->geometry(), pixels);
    // A control counts as visible only when its parents are shown too, so this also needs the
    // window to be open.
    QVERIFY(control(name)->isVisible());
  }

  // The geometry table has one row for each of these 25 controls and would miss an extra one.
  // findChildren searches at every depth, so a label, box or button added inside another widget
  // changes a count as well.
  void window_holds_exactly_the_laid_out_controls() {
    QCOMPARE(window().findChildren<QLabel *>().size(), 9);
    QCOMPARE(window().findChildren<QLineEdit *>().size(), 13);
    QCOMPARE(window().findChildren<QPushButton *>().size(), 3);
  }

  void captions_are_the_fixed_texts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("heading") << "Label1" << QString::fromUtf8(program_name);
    QTest::newRow("line 1") << "Label2"
                            << "1";
    QTest::newRow("line 2") << "Label3"
                            << "2";
    QTest::newRow("unit 1") << "Label4"
                            << "立方米";
    QTest::newRow("unit 2") << "Label5"
                            << "立方米";
    QTest::newRow("total") << "Label6"
                           << "材积合计";
    QTest::newRow("price") << "Label7"
                           << "锯材单价";
    // The comparison is exact, so the number of spaces inside a caption is part of what is tested.
    QTest::newRow("amount, three spaces") << "Label8"
                                          << "金   额";
    QTest::newRow("usage, nine spaces")
        << "Label9"
        << "使用说明：         "
           "检尺时记录长（米），宽和厚（厘米）以及件数，在四个框中随便输入即可得到"
           "材积，可同时计算两种规格的锯材材积及金额。";
    QTest::newRow("calculate") << "Command1"
                               << "材积计算";
    QTest::newRow("clear, one space") << "Command3"
                                      << "清 除";
    QTest::newRow("exit") << "Command5"
                          << "退出";
  }
  void captions_are_the_fixed_texts() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    // A row must name a label or a button. Whatever is not a label is taken for a button without a
    // further check, so a box named here would lead to a null pointer.
    QWidget *widget = control(name);
    if (auto *label = qobject_cast<QLabel *>(widget)) {
      QCOMPARE(label->text(), caption);
    } else {
      QCOMPARE(qobject_cast<QPushButton *>(widget)->text(), caption);
    }
  }

  void fonts_resolve_to_a_song_face_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixel_size");
    for (const char *name : {"Label2", "Label3", "Text1", "Text2", "Text3", "Text4", "Text5",
                             "Text6", "Text7", "Text8", "Text9", "Text10"}) {
      QTest::newRow(name) << name << 16;
    }
    for (const char *name : {"Text11", "Text12", "Text13", "Command1", "Command3", "Command5"}) {
      QTest::newRow(name) << name << 21;
    }
    QTest::newRow("Label1") << "Label1" << 29;
    for (const char *name : {"Label4", "Label5", "Label6", "Label7", "Label8", "Label9"}) {
      QTest::newRow(name) << name << 12;
    }
  }
  // What counts is the face a control is drawn in, not how it was asked for:
  // a Song face, the same in every control.
  void fonts_resolve_to_a_song_face() {
    QFETCH(QString, name);
    QFETCH(int, pixel_size);
    const QFont font = control(name)->font();
    const QFontInfo resolved(font);
    QVERIFY2(installed_song_faces().contains(resolved.family()), qPrintable(resolved.family()));
    QCOMPARE(chinese_face(font), resolved.family());
    // Text1 is the reference: each row is compared with it, which makes the face the same across
    // all rows without comparing them with one another.
    QCOMPARE(resolved.family(), QFontInfo(control("Text1")->font()).family());
    QCOMPARE(resolved.pixelSize(), pixel_size);
    QCOMPARE(resolved.weight(), int(QFont::Normal));
    QVERIFY(!resolved.italic());
    QVERIFY(!font.underline() && !font.strikeOut());
    const QFontMetrics metrics(font);
    // Iterating over a string literal also visits its terminating zero, which is no character to
    // look up, hence the test below. With char32_t each step is one whole code point, as
    // inFontUcs4 expects.
    for (char32_t character : U"材积计算立方米金额") {
      if (character != 0) {
        QVERIFY2(metrics.inFontUcs4(character), "the face shows Simplified Chinese");
      }
    }
  }

  // Each caption must show whole on its one line (the usage text on as many
  // lines as the tall label holds).
  void captions_fit_their_controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("one_line");
    QTest::newRow("立方米 in Label4") << "Label4" << true;
    // Label5 is 41 pixels wide against 49 for Label4. Three full-width characters at 12 pixels
    // need about 36, so this is the tighter fit of the two.
    QTest::newRow("立方米 in the narrower Label5") << "Label5" << true;
    QTest::newRow("材积合计 in Label6") << "Label6" << true;
    QTest::newRow("锯材单价 in Label7") << "Label7" << true;
    QTest::newRow("金   额 in Label8") << "Label8" << true;
    QTest::newRow("heading") << "Label1" << true;
    QTest::newRow("usage text wrapped in Label9") << "Label9" << false;
  }
  void captions_fit_their_controls() {
    QFETCH(QString, name);
    QFETCH(bool, one_line);
    auto *label = qobject_cast<QLabel *>(control(name));
    const QFontMetrics metrics(label->font());
    const QRect room = label->contentsRect();
    // The text is wrapped at the label's real width but given far more height than it can use, so
    // the result is the height it needs and not one limited by the label.
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, label->text());
    QVERIFY2(needed.height() <= room.height(), "the text is not cut off at the bottom");
    if (one_line) {
      // The advance is measured without wrapping and the height with it. Together they show that
      // the caption fits the width and was not broken at a space, as the one in Label8 could be.
      QVERIFY(metrics.horizontalAdvance(label->text()) <= room.width());
      QCOMPARE(needed.height(), metrics.height());
    } else {
      // Guards the measurement itself: a usage text that came out at five lines or fewer would
      // mean that it was shortened or not wrapped at this width.
      QVERIFY(needed.height() > 5 * metrics.height());
    }
  }

  void button_captions_fit() {
    for (const char *name : {"Command1", "Command3", "Command5"}) {
      QPushButton *each = button(name);
      // Eight pixels are kept free for the button's frame. Four characters at 21 pixels take about
      // 84 of the 99 that remain in a button 107 wide.
      QVERIFY(QFontMetrics(each->font()).horizontalAdvance(each->text()) < each->width() - 8);
    }
  }

  void colours_show_in_the_painted_window() {
    const QPixmap grabbed = window().grab();
    QCOMPARE(grabbed.size(), QSize(518, 249) * grabbed.devicePixelRatio());
    const QImage picture = grabbed.toImage();
    const QColor pale_cyan(189, 244, 251);
    // The point (300, 45) lies inside Label1, which covers rows 16 to 48, so it also shows that
    // the window's colour comes through a label. The other three lie outside every control.
    for (QPoint background : {QPoint(2, 2), QPoint(300, 45), QPoint(12, 240), QPoint(515, 246)}) {
      QCOMPARE(colour_at(picture, background), pale_cyan);
    }
    // Inside every empty box, away from its frame.
    for (const char *name : {"Text1", "Text9", "Text11", "Text12", "Text13"}) {
      const QRect inside = control(name)->geometry().adjusted(5, 5, -5, -5);
      QCOMPARE(colour_at(picture, inside.center()), QColor(Qt::white));
    }

    // The heading is drawn in pure blue, and only in blue shades.
    int blue = 0;
    int other_ink = 0;
    // QRect::bottom and right are the last row and column inside the rectangle, hence the <= in
    // the loops. One device pixel is read per logical pixel, so the counts do not grow with the
    // scale.
    const QRect heading = control("Label1")->geometry();
    for (int y = heading.top(); y <= heading.bottom(); ++y) {
      for (int x = heading.left(); x <= heading.right(); ++x) {
        const QColor pixel = colour_at(picture, {x, y});
        // Smoothed edges mix pure blue with the cyan, and both have a blue value above 250. Such
        // pixels are therefore neither counted as blue ink nor as other ink, while black or grey
        // ink falls below 200.
        if (pixel.red() < 40 && pixel.green() < 40 && pixel.blue() > 230) {
          ++blue;
        } else if (pixel.blue() < 200) {
          ++other_ink;
        }
      }
    }
    QVERIFY2(blue > 20, "the heading has blue ink");
    QCOMPARE(other_ink, 0);

    // Captions are in the ordinary text colour: near-black ink on the cyan.
    int dark = 0;
    // Label6 covers rows 128 to 152 and Text11 begins at 144. Cutting at row 142 keeps the box's
    // frame and contents from being counted as caption ink.
    const QRect caption = control("Label6")->geometry().intersected(QRect(0, 0, 518, 143));
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
      for (int x = caption.left(); x <= caption.right(); ++x) {
        const QColor pixel = colour_at(picture, {x, y});
        dark += (pixel.red() < 80 && pixel.green() < 80 && pixel.blue() < 80) ? 1 : 0;
      }
    }
    QVERIFY2(dark > 10, "the caption of Text11 is drawn in dark ink");
  }

  void labels_are_transparent_and_boxes_white() {
    for (QLabel *label : window().findChildren<QLabel *>()) {
      QVERIFY(!label->autoFillBackground());
      QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
    QCOMPARE(qobject_cast<QLabel *>(control("Label1"))->alignment(),
             Qt::AlignHCenter | Qt::AlignTop);
    QCOMPARE(qobject_cast<QLabel *>(control("Label9"))->alignment(), Qt::AlignLeft | Qt::AlignTop);
    for (QLineEdit *each : window().findChildren<QLineEdit *>()) {
      QCOMPARE(each->palette().color(QPalette::Base), QColor(Qt::white));
    }
  }

  // Label6 reaches down into Text11: the box must be on top there.
  void a_box_is_drawn_above_an_overlapping_label() {
    // With the layout's figures the overlap is 65 by 9 pixels from (32, 144), and its centre is
    // (64, 148). If the layout ever pulls the two apart, the check for emptiness fails first,
    // before a stacking test that would mean nothing.
    const QRect overlap = control("Label6")->geometry() & control("Text11")->geometry();
    QVERIFY(!overlap.isEmpty());
    // childAt returns the topmost visible child at a point, so the answer depends on the stacking
    // order.
    QCOMPARE(window().childAt(overlap.center()), control("Text11"));
  }

  // Under QT_SCALE_FACTOR the window is drawn with more device pixels for the
  // same logical layout, and every check above still holds.
  void draws_at_the_screen_device_pixel_ratio() {
    // Without the variable the screen itself is expected to have a ratio of 1; on a scaled desktop
    // this test fails unless the variable is set.
    const qreal expected = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                               ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                               : 1.0;
    QCOMPARE(window().devicePixelRatio(), expected);
    const QImage picture = window().grab().toImage();
    // QSize rounds each side after multiplying: at 1.25 the 518 by 249 window must give a picture
    // of 648 by 311 device pixels.
    QCOMPARE(picture.size(), QSize(518, 249) * expected);
    QCOMPARE(window().size(), QSize(518, 249));
  }

  // Each control that takes the focus by the table's words: a box by its
  // spoken name, a button by its caption.
  void screen_readers_hear_chinese_names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<int>("role");
    // Rows come from the control table, so a box or button added there is tested without a change
    // here. newRow takes a C string, so the names in the table must end in a NUL.
    for (const Control &c : control_table) {
      if (c.kind == ControlKind::Box) {
        QTest::newRow(c.name.data())
            << qt_text(c.name) << qt_text(c.accessible_name) << int(QAccessible::EditableText);
      } else if (c.kind == ControlKind::Button) {
        QTest::newRow(c.name.data())
            << qt_text(c.name) << qt_text(c.text) << int(QAccessible::Button);
      }
    }
  }
  void screen_readers_hear_chinese_names() {
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    QFETCH(int, role);
    // Qt keeps and frees the accessible interface, so the test must not delete it. It is null for
    // an object that Qt can't describe, hence the check before it is used.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control(name));
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), spoken);
    QCOMPARE(int(accessible->role()), role);
  }

  void screen_readers_hear_the_results() {
    // The first element names the pair type and the bare braces after it take that type. 4 × 20 ×
    // 5 × 10 / 10000 gives a volume of 0.4, and at a price of 1200 an amount of 480. The second
    // line stays empty, so the total equals the first line's volume.
    for (const auto &[name, value] : {std::pair{"Text1", "4"},
                                      {"Text2", "20"},
                                      {"Text3", "5"},
                                      {"Text5", "10"},
                                      {"Text12", "1200"}}) {
      box(name)->setFocus();
      QTest::keyClicks(box(name), value);
    }
    QTest::keyClick(box("Text12"), Qt::Key_Return);
    // Reads the value through the accessibility interface and not from the box's text(), so it
    // checks what a screen reader is given after the calculation.
    const auto heard = [this](const char *name) {
      return QAccessible::queryAccessibleInterface(control(name))->text(QAccessible::Value);
    };
    QCOMPARE(heard("Text6"), QStringLiteral("0.4000"));
    QCOMPARE(heard("Text11"), QStringLiteral("0.4000"));
    QCOMPARE(heard("Text13"), QStringLiteral("480.00"));
  }
};

} // namespace tremvik::test

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tremvik::test::LayoutTest)
#include "layout_test.moc"
