#include "window/qt/form2.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <optional>
#include <vector>

#include "window/qt/desktop_scheme.h"
#include "window/qt/field_box.h"
#include "window/qt/focus_ring_style.h"
#include "window/qt/overflow_message.h"
#include "window/qt/qt_text.h"
#include "window/qt/song_font.h"
#include "window/qt/workarounds/wayland_maximise_refusal.h"
#include "window/twips.h"
#include "window/window_look.h"

namespace tremvik {

namespace {

// A frame that can be minimised and closed but not resized or maximised: the
// layout is fixed.
constexpr Qt::WindowFlags window_flags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

} // namespace

Form2::Form2(QWidget *parent) : QDialog(parent, window_flags) {
  setObjectName(QStringLiteral("form2"));
  setWindowTitle(qt_text(window_title));
  // Heard when the window opens; the form takes it away once the window is
  // left.
  setAccessibleDescription(qt_text(usage_spoken));
  setFixedSize(twips_to_pixels(window_width_twips), twips_to_pixels(window_height_twips));
  setFont(song_font(window_font_pixels));
  setAutoFillBackground(true);

  std::vector<std::pair<QLabel *, Field>> captions;
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    const Control &control = control_table[row];
    switch (control.kind) {
    case ControlKind::Label: {
      QLabel *label = add_label(control);
      if (control.captions) {
        captions.emplace_back(label, *control.captions);
      }
      controls_[row] = label;
      break;
    }
    case ControlKind::Box:
      controls_[row] = add_box(row);
      break;
    case ControlKind::Button:
      controls_[row] = add_button(row);
      break;
    }
  }
  // Tab follows the table's tab indices; labels never take the focus.
  for (std::size_t i = 1; i < tab_order.size(); ++i) {
    setTabOrder(controls_[tab_order[i - 1]], controls_[tab_order[i]]);
  }
  // Where a label overlaps a box, the box is drawn above it.
  for (const Field field : all_fields) {
    controls_[row_of(field)]->raise();
  }
  // A caption is its box's buddy: a screen reader names the box by it.
  for (const auto &[label, field] : captions) {
    label->setBuddy(controls_[row_of(field)]);
  }
  take_focus_changes();
  // Made after the controls, so that it goes after them: they draw with it
  // until they are gone.
  auto *focus_ring = new FocusRingStyle;
  focus_ring->setParent(this);
  for (const std::size_t row : tab_order) {
    controls_[row]->setStyle(focus_ring);
  }
  paint_in_desktop_scheme(this, controls_);

  setGeometry(
      QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
  refuse_maximise_on_wayland(this);
  // The focus starts in the first control of the focus order, Text1.
  controls_[tab_order.front()]->setFocus();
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
  if (!control.accessible_name.empty()) {
    label->setAccessibleName(qt_text(control.accessible_name));
  }
  label->setWordWrap(true);
  label->setFocusPolicy(Qt::NoFocus);
  // The heading is the one centred label; every label starts at its top.
  if (control.heading) {
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  } else {
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  return label;
}

QLineEdit *Form2::add_box(std::size_t row) {
  const Control &control = control_table[row];
  auto *box = new FieldBox(qt_text(form_.text(row)), this);
  place(box, control);
  box->setAccessibleName(qt_text(control.accessible_name));
  box->setAccessibleDescription(qt_text(control.accessible_description));
  box->set_point_rule([this, row](EditKey key, std::size_t caret, std::size_t selection_length) {
    return form_.key_pressed(row, key, caret, selection_length);
  });
  // textEdited comes from the user only; the form's own writes use setText.
  // Enter in a box is the dialog's: it presses the default button.
  connect(box, &QLineEdit::textEdited, this, [this, row, box](const QString &text) {
    form_.box_edited(row, text.toStdString(), static_cast<std::size_t>(box->cursorPosition()));
  });
  return box;
}

QPushButton *Form2::add_button(std::size_t row) {
  const Control &control = control_table[row];
  auto *button = new QPushButton(qt_text(control.text), this);
  place(button, control);
  button->setAccessibleName(button->text());
  // Enter presses the focused button; away from the buttons it presses the
  // default one, Command1.
  button->setAutoDefault(true);
  button->setDefault(control.default_button);
  connect(button, &QPushButton::clicked, this, [this, row] { form_.button_pressed(row); });
  return button;
}

void Form2::take_focus_changes() {
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
    const auto found = std::find(controls_.begin(), controls_.end(), now);
    if (now != nullptr && found != controls_.end()) {
      form_.focus_moved(static_cast<std::size_t>(found - controls_.begin()));
    }
  });
}

void Form2::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
    form_.window_left();
  }
}

void Form2::keyPressEvent(QKeyEvent *event) {
  // Escape closes a dialog; in this window it does nothing.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void Form2::show_text(std::size_t row, std::string_view text, std::size_t caret) {
  auto *box = static_cast<QLineEdit *>(controls_[row]);
  box->setText(qt_text(text));
  box->setCursorPosition(static_cast<int>(caret));
}

void Form2::describe(std::size_t row, std::string_view text, bool tell_readers) {
  QWidget *control = controls_[row];
  const QString description = qt_text(text);
  if (control->accessibleDescription() != description) {
    // Qt tells readers of the change itself, unless it is kept from them.
    std::optional<QuietEvents> quiet;
    if (!tell_readers) {
      quiet.emplace(control, KeptQuiet::Description);
    }
    control->setAccessibleDescription(description);
  } else if (tell_readers) {
    QAccessibleEvent event(control, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
}

// Linux screen readers have no notification of this kind: the description
// carries the news.
bool Form2::notify(std::size_t, std::string_view) {
  return false;
}

// Tab and Enter are the dialog's own here, and the message box gives the
// focus back as it closes; this serves a form that moves the focus itself.
void Form2::give_focus(std::size_t row) {
  controls_[row]->setFocus(Qt::TabFocusReason);
}

// The window shows every text alike, as typed: a desktop keyboard's point
// key gives a point, and a box is read by the same rule as ever.
void Form2::show_validity(std::size_t, bool) {}

void Form2::describe_window(std::string_view text) {
  setAccessibleDescription(qt_text(text));
}

void Form2::show_overflow_message() {
  tremvik::show_overflow_message(this);
}

void Form2::close_window() {
  // Closing the last window ends the event loop with status 0.
  close();
}

// Queued behind what Qt is doing now, its accessibility events included; the
// call goes with the window should the window go first.
void Form2::later(std::function<void()> then) {
  QMetaObject::invokeMethod(this, std::move(then), Qt::QueuedConnection);
}

} // namespace tremvik
