// The yardstick for start-up: the calculator's 25 labels, boxes and buttons
// as a plain Qt program would make them, with nothing behind them. Each has
// the calculator's place, text, Song face and pixel size, and each label wraps
// its words and sits at the top as the calculator's do, so the yardstick draws
// the very glyphs the calculator draws, where it draws them. It has no sheet,
// no signals, no colours, no icon, no translation, no accessible names, no
// focus order and no input-method settings: whatever the calculator takes
// beyond this is its own work.
//
// The places, captions and sizes are read from the control table, the same
// data the calculator is built from, so the two cannot drift apart; nothing
// else of the calculator is linked. What the boxes show at start comes from
// the calculator's sheet, which the yardstick does not have: a fresh sheet
// shows the placeholder "材积" in the two boxes of a line's volume and
// nothing in the rest, so that is written out here.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "window/control_table.h"
#include "window/twips.h"

namespace {

using tremvik::Control;
using tremvik::twips_to_pixels;

// The Song face the calculator ends up with on Debian, asked for by name.
QFont song(int pixels) {
  QFont font(QStringLiteral("AR PL SungtiL GB"));
  font.setPixelSize(pixels);
  return font;
}

QString text_of(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString box_text_at_start(const Control &control) {
  const bool line_volume =
      control.field == tremvik::Field::Line1Volume || control.field == tremvik::Field::Line2Volume;
  return line_volume ? QStringLiteral("材积") : QString();
}

QWidget *make(const Control &control, QWidget *dialog) {
  switch (control.kind) {
  case tremvik::ControlKind::Label: {
    auto *label = new QLabel(text_of(control.text), dialog);
    label->setWordWrap(true);
    label->setAlignment((control.heading ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    return label;
  }
  case tremvik::ControlKind::Box:
    return new QLineEdit(box_text_at_start(control), dialog);
  case tremvik::ControlKind::Button: {
    auto *button = new QPushButton(text_of(control.text), dialog);
    // The one button Enter presses is drawn with a frame of its own.
    button->setDefault(control.default_button);
    return button;
  }
  }
  return nullptr;
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QWidget dialog;
  dialog.setFixedSize(twips_to_pixels(tremvik::window_width_twips),
                      twips_to_pixels(tremvik::window_height_twips));
  dialog.setFont(song(tremvik::window_font_pixels));

  for (const Control &control : tremvik::control_table) {
    QWidget *widget = make(control, &dialog);
    widget->setGeometry(twips_to_pixels(control.left), twips_to_pixels(control.top),
                        twips_to_pixels(control.width), twips_to_pixels(control.height));
    if (control.font_pixels != tremvik::window_font_pixels)
      widget->setFont(song(control.font_pixels));
  }

  dialog.show();
  return app.exec();
}
