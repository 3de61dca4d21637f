#include "window/qt/form2.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <array>
#include <vector>

#include "window/control_table.h"
#include "window/qt/digit_box.h"
#include "window/qt/overflow_message.h"
#include "window/qt/qt_text.h"
#include "window/qt/song_font.h"
#include "window/result_box_editing.h"
#include "window/twips.h"
#include "window/window_actions.h"
#include "window/window_look.h"

namespace tremvik {

namespace {

// A frame that can be minimised and closed but not resized or maximised: the
// layout is fixed.
constexpr Qt::WindowFlags window_flags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

void set_colour(QWidget *widget, QPalette::ColorRole role, Rgb colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, QColor(colour.red, colour.green, colour.blue));
  widget->setPalette(palette);
}

} // namespace

Form2::Form2(QWidget *parent) : QDialog(parent, window_flags) {
  setObjectName(QStringLiteral("form2"));
  setWindowTitle(qt_text(window_title));
  setFixedSize(twips_to_pixels(window_width_twips), twips_to_pixels(window_height_twips));
  setFont(song_font(window_font_pixels));
  set_colour(this, QPalette::Window, window_colour);
  setAutoFillBackground(true);

  std::array<QWidget *, control_table.size()> widgets{};
  std::vector<std::pair<QLabel *, Field>> captions;
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    const Control &control = control_table[row];
    switch (control.kind) {
    case ControlKind::Label: {
      QLabel *label = add_label(control);
      if (control.captions) {
        captions.emplace_back(label, *control.captions);
      }
      widgets[row] = label;
      break;
    }
    case ControlKind::Box:
      widgets[row] = add_box(control, *control.field);
      break;
    case ControlKind::Button:
      widgets[row] = add_button(control);
      break;
    }
  }
  // Tab follows the table's tab indices; labels never take the focus.
  for (std::size_t i = 1; i < tab_order.size(); ++i) {
    setTabOrder(widgets[tab_order[i - 1]], widgets[tab_order[i]]);
  }
  // Where a label overlaps a box, the box is drawn above it.
  for (QLineEdit *each : boxes_) {
    each->raise();
  }
  // A caption is its box's buddy: a screen reader names the box by it.
  for (const auto &[label, field] : captions) {
    label->setBuddy(box(field));
  }

  sheet_.set_change_listener(
      [this](Field field, const std::string &text) { show_field(field, text); });

  setGeometry(
      QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
  // The focus starts in the first control of the focus order, Text1.
  widgets[tab_order.front()]->setFocus();
}

void Form2::place(QWidget *widget, const Control &control) {
  widget->setObjectName(qt_text(control.name));
  widget->setGeometry(twips_to_pixels(control.left), twips_to_pixels(control.top),
                      twips_to_pixels(control.width), twips_to_pixels(control.height));
  if (control.font_pixels != window_font_pixels) {
    widget->setFont(song_font(control.font_pixels));
  }
}

QLabel *Form2::add_label(const Control &control) {
  auto *label = new QLabel(qt_text(control.text), this);
  place(label, control);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFocusPolicy(Qt::NoFocus);
  // The heading is the one centred, blue label; every label starts at its top.
  if (control.heading) {
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    set_colour(label, QPalette::WindowText, heading_colour);
  } else {
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  return label;
}

QLineEdit *Form2::add_box(const Control &control, Field field) {
  auto *box = new DigitBox(qt_text(sheet_.text(field)), result_decimals(field), this);
  place(box, control);
  set_colour(box, QPalette::Base, box_colour);
  box->setAccessibleName(qt_text(control.accessible_name));
  box->setAccessibleDescription(qt_text(control.accessible_description));
  boxes_[static_cast<std::size_t>(field)] = box;

  // textEdited comes from the user only; the sheet's own changes come back
  // through show_field, which uses setText and so raises no second reaction.
  // Enter in a box is the dialog's: it presses the default button.
  connect(box, &QLineEdit::textEdited, this,
          [this, field](const QString &text) { sheet_.replace(field, text.toStdString()); });
  return box;
}

QPushButton *Form2::add_button(const Control &control) {
  auto *button = new QPushButton(qt_text(control.text), this);
  place(button, control);
  button->setAccessibleName(button->text());
  // Enter presses the focused button; away from the buttons it presses the
  // default one, Command1.
  button->setAutoDefault(true);
  button->setDefault(control.default_button);
  connect(button, &QPushButton::clicked, this,
          [this, action = control.action] { run_action(action, sheet_, *this); });
  return button;
}

void Form2::report_overflow() {
  show_overflow_message(this);
}

// The focus stays where the user is, so that Enter goes on calculating from
// there; a screen reader hears the results all the same.
void Form2::announce(const std::string &sentence) {
  announcer_.announce(QString::fromStdString(sentence));
}

void Form2::close_window() {
  // Closing the last window ends the event loop with status 0.
  close();
}

void Form2::keyPressEvent(QKeyEvent *event) {
  // Escape closes a dialog; in this window it does nothing.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void Form2::show_field(Field field, const std::string &text) {
  QLineEdit *shown = box(field);
  const QString new_text = QString::fromStdString(text);
  if (shown->text() == new_text) {
    return;
  }
  // setText puts the caret at the end; keep it where the user had it, so a
  // reformat while typing does not push the next digit behind the decimals.
  const int caret = shown->cursorPosition();
  shown->setText(new_text);
  shown->setCursorPosition(static_cast<int>(caret_after_rewrite(
      static_cast<std::size_t>(caret), static_cast<std::size_t>(new_text.size()))));
}

QLineEdit *Form2::box(Field field) const {
  return boxes_[static_cast<std::size_t>(field)];
}

} // namespace tremvik
