#include "window/form2.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <map>
#include <optional>

#include "window/control_table.h"
#include "window/digit_box.h"
#include "window/song_font.h"
#include "window/twips.h"

namespace tremvik {

namespace {

const QColor window_colour(189, 244, 251);
const QColor heading_colour(0, 0, 255);
const QColor box_colour(255, 255, 255);

// Labels 4 to 9 name no size: they take the window's font, the Song face at
// 12 pixels, so "立方米" fits one line of Label5.
constexpr int window_font_pixels = 12;

// A frame that can be minimised and closed but not resized or maximised: the
// layout is fixed.
constexpr Qt::WindowFlags window_flags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

QString text_of(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::optional<Field> field_named(std::string_view name) {
  for (Field field : all_fields) {
    if (name == field_name(field)) {
      return field;
    }
  }
  return std::nullopt;
}

void set_colour(QWidget *widget, QPalette::ColorRole role, const QColor &colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

} // namespace

Form2::Form2(QWidget *parent) : QWidget(parent, window_flags) {
  setObjectName(QStringLiteral("form2"));
  setWindowTitle(QStringLiteral("Tremvik"));
  setFixedSize(twips_to_pixels(window_width_twips), twips_to_pixels(window_height_twips));
  setFont(song_font(window_font_pixels));
  set_colour(this, QPalette::Window, window_colour);
  setAutoFillBackground(true);

  // Tab follows the table's tab indices; labels never take the focus.
  std::map<int, QWidget *> focus_order;
  for (const Control &control : control_table) {
    switch (control.kind) {
    case ControlKind::Label:
      add_label(control);
      break;
    case ControlKind::Box:
      focus_order[control.tab_index] = add_box(control, field_named(control.name).value());
      break;
    case ControlKind::Button:
      focus_order[control.tab_index] = add_button(control);
      break;
    }
  }
  QWidget *previous = nullptr;
  for (const auto &[index, widget] : focus_order) {
    if (previous != nullptr) {
      setTabOrder(previous, widget);
    }
    previous = widget;
  }
  // Where a label overlaps a box, the box is drawn above it.
  for (QLineEdit *each : boxes_) {
    each->raise();
  }

  sheet_.set_change_listener(
      [this](Field field, const std::string &text) { show_field(field, text); });

  setGeometry(
      QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
  box(Field::Text1)->setFocus();
}

void Form2::place(QWidget *widget, const Control &control) {
  widget->setObjectName(text_of(control.name));
  widget->setGeometry(twips_to_pixels(control.left), twips_to_pixels(control.top),
                      twips_to_pixels(control.width), twips_to_pixels(control.height));
  if (control.font != FontSize::Default) {
    widget->setFont(song_font(static_cast<int>(control.font)));
  }
}

QLabel *Form2::add_label(const Control &control) {
  auto *label = new QLabel(text_of(control.text), this);
  place(label, control);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFocusPolicy(Qt::NoFocus);
  // The heading is the one centred, blue label; every label starts at its top.
  if (control.name == "Label1") {
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    set_colour(label, QPalette::WindowText, heading_colour);
  } else {
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  return label;
}

QLineEdit *Form2::add_box(const Control &control, Field field) {
  auto *box = new DigitBox(text_of(sheet_.text(field)), this);
  place(box, control);
  set_colour(box, QPalette::Base, box_colour);
  box->setAccessibleName(text_of(control.accessible_name));
  boxes_[static_cast<std::size_t>(field)] = box;

  // textEdited comes from the user only; the sheet's own changes come back
  // through show_field, which uses setText and so raises no second reaction.
  connect(box, &QLineEdit::textEdited, this,
          [this, field](const QString &text) { sheet_.replace(field, text.toStdString()); });
  connect(box, &QLineEdit::returnPressed, this, [this] { calculate_button_->click(); });
  return box;
}

QPushButton *Form2::add_button(const Control &control) {
  auto *button = new QPushButton(text_of(control.text), this);
  place(button, control);
  button->setAccessibleName(button->text());
  // Enter presses the focused button; away from the buttons it presses
  // Command1 (the boxes' returnPressed above).
  button->setAutoDefault(true);
  if (control.name == "Command1") {
    button->setDefault(true);
    calculate_button_ = button;
    connect(button, &QPushButton::clicked, this, &Form2::calculate);
  } else if (control.name == "Command3") {
    connect(button, &QPushButton::clicked, this, &Form2::clear);
  } else if (control.name == "Command5") {
    // Closing the last window ends the event loop with status 0.
    connect(button, &QPushButton::clicked, this, &QWidget::close);
  }
  return button;
}

void Form2::calculate() {
  try {
    sheet_.calculate();
  } catch (const OverflowError &) {
    // The sheet has kept every factor and the price; the user corrects the
    // number and calculates again.
    QMessageBox message(QMessageBox::Critical, QStringLiteral("Tremvik"),
                        QStringLiteral("溢出错误：输入的数或计算结果太大，超出了可计算的范围。"
                                       "请改正后重新计算。"),
                        QMessageBox::Ok, this);
    message.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    message.exec();
  }
}

void Form2::clear() {
  sheet_.clear();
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
  shown->setCursorPosition(std::min(caret, static_cast<int>(new_text.size())));
}

QLineEdit *Form2::box(Field field) const {
  return boxes_[static_cast<std::size_t>(field)];
}

} // namespace tremvik
