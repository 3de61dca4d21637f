#include "window/qt/field_box.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

#include "window/qt/workarounds/description_events.h"

#include "window/qt/workarounds/field_box_accessible.h"

namespace tremvik {

namespace {

// The key that could break a result box's fixed form, if the event is one
// the box would take as that key: a plain or shifted Backspace (with Ctrl or
// Alt it deletes a word or undoes), Delete as the platform spells it, and a
// typed «.» from either keyboard.
std::optional<EditKey> fixed_form_key(const QKeyEvent &event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const bool plain = modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier;
  if (event.key() == Qt::Key_Backspace && plain) {
    return EditKey::Backspace;
  }
  if (event.matches(QKeySequence::Delete)) {
    return EditKey::Delete;
  }
  if (event.text() == QLatin1String(".") && plain) {
    return EditKey::Point;
  }
  return std::nullopt;
}

// An entry of the edit menu in Qt's own words (its Chinese translation), with
// the shortcut beside it where the desktop shows shortcuts in menus.
QAction *add_entry(QMenu &menu, const char *text, QKeySequence::StandardKey shortcut, bool enabled,
                   const QString &icon) {
  QString caption = QLineEdit::tr(text);
  if (shortcut != QKeySequence::UnknownKey &&
      QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
    caption += QLatin1Char('\t') + QKeySequence(shortcut).toString(QKeySequence::NativeText);
  }
  QAction *action = menu.addAction(caption);
  action->setEnabled(enabled);
  if (!icon.isEmpty() && QIcon::hasThemeIcon(icon)) {
    action->setIcon(QIcon::fromTheme(icon));
  }
  return action;
}

} // namespace

FieldBox::FieldBox(const QString &text, QWidget *parent) : QLineEdit(text, parent) {
  install_field_box_accessible();
  setAttribute(Qt::WA_InputMethodEnabled, takes_input_method);
  setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
  // Until its caret is first placed, a line edit takes the caret's place at
  // focus for a move and tells screen readers of it before it tells them of
  // the focus; Orca then adopts the box on the caret's news and says nothing
  // of its name when the focus follows. Placed once here, the caret has not
  // moved when Tab brings the focus, so the focus is the news.
  setCursorPosition(cursorPosition());
}

// QLineEdit answers this query itself, whatever the widget attribute says.
QVariant FieldBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImEnabled) {
    return takes_input_method;
  }
  return QLineEdit::inputMethodQuery(query);
}

void FieldBox::keyPressEvent(QKeyEvent *event) {
  if (step_over_point(*event)) {
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
    // Ctrl+Shift+Insert pastes the X11 selection, the other keys the clipboard.
    const bool selection = event->key() == Qt::Key_Insert &&
                           event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                           QGuiApplication::clipboard()->supportsSelection();
    bounds_.paste_from(selection ? QClipboard::Selection : QClipboard::Clipboard);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

// Only moving the caret is no edit: the text, the sheet and the reaction are
// left alone.
bool FieldBox::step_over_point(const QKeyEvent &event) {
  const std::optional<EditKey> key = fixed_form_key(event);
  if (!key || !point_rule_) {
    return false;
  }
  const std::optional<std::size_t> caret =
      point_rule_(*key, static_cast<std::size_t>(cursorPosition()),
                  static_cast<std::size_t>(selectionLength()));
  if (!caret) {
    return false;
  }
  setCursorPosition(static_cast<int>(*caret));
  return true;
}

void FieldBox::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::MiddleButton && !isReadOnly() &&
      QGuiApplication::clipboard()->supportsSelection()) {
    deselect();
    bounds_.paste_from(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

// The box's own menu, as Qt's line edit has it, with Paste going through the
// bounds like every other paste.
void FieldBox::contextMenuEvent(QContextMenuEvent *event) {
  auto *menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("qt_edit_menu"));
  const bool editable = !isReadOnly();
  if (editable) {
    connect(add_entry(*menu, "&Undo", QKeySequence::Undo, isUndoAvailable(),
                      QStringLiteral("edit-undo")),
            &QAction::triggered, this, &QLineEdit::undo);
    connect(add_entry(*menu, "&Redo", QKeySequence::Redo, isRedoAvailable(),
                      QStringLiteral("edit-redo")),
            &QAction::triggered, this, &QLineEdit::redo);
    menu->addSeparator();
    connect(
        add_entry(*menu, "Cu&t", QKeySequence::Cut, hasSelectedText(), QStringLiteral("edit-cut")),
        &QAction::triggered, this, &QLineEdit::cut);
  }
  connect(
      add_entry(*menu, "&Copy", QKeySequence::Copy, hasSelectedText(), QStringLiteral("edit-copy")),
      &QAction::triggered, this, &QLineEdit::copy);
  if (editable) {
    connect(add_entry(*menu, "&Paste", QKeySequence::Paste,
                      !QGuiApplication::clipboard()->text().isEmpty(),
                      QStringLiteral("edit-paste")),
            &QAction::triggered, this, [this] { bounds_.paste_from(QClipboard::Clipboard); });
    connect(add_entry(*menu, "Delete", QKeySequence::UnknownKey, hasSelectedText(),
                      QStringLiteral("edit-delete")),
            &QAction::triggered, this, &QLineEdit::del);
  }
  menu->addSeparator();
  connect(add_entry(*menu, "Select All", QKeySequence::SelectAll,
                    !text().isEmpty() && selectedText() != text(),
                    QStringLiteral("edit-select-all")),
          &QAction::triggered, this, &QLineEdit::selectAll);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void FieldBox::dropEvent(QDropEvent *event) {
  const std::optional<QString> fitting = bounds_.fitting_drop(*event);
  if (!fitting) {
    QLineEdit::dropEvent(event);
    return;
  }
  QMimeData cut;
  cut.setText(*fitting);
  QDropEvent fitting_drop(event->position(), event->possibleActions(), &cut, event->buttons(),
                          event->modifiers(), event->type());
  QLineEdit::dropEvent(&fitting_drop);
  event->setDropAction(fitting_drop.dropAction());
  event->setAccepted(fitting_drop.isAccepted());
}

// The selection Qt gives a box as the focus comes and goes is no news of its
// own: the focus that follows says the box's name, figure and selection.
void FieldBox::focusInEvent(QFocusEvent *event) {
  const QuietEvents quiet(this, KeptQuiet::Selection);
  QLineEdit::focusInEvent(event);
}

void FieldBox::focusOutEvent(QFocusEvent *event) {
  const QuietEvents quiet(this, KeptQuiet::Selection);
  QLineEdit::focusOutEvent(event);
}

void FieldBox::set_frame_colour(const QColor &colour) {
  frame_colour_ = colour;
  update();
}

// The style draws the box; its outline is then drawn again in the scheme's
// colour, on the same rounded line Fusion draws it on, so the box looks as
// the style made it otherwise. With the focus the style's own outline, in
// the selection's colour, shows where the keyboard is.
void FieldBox::paintEvent(QPaintEvent *event) {
  QLineEdit::paintEvent(event);
  if (!frame_colour_.isValid() || hasFocus() || !hasFrame()) {
    return;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(0.5, 0.5);
  painter.setPen(frame_colour_);
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(rect().adjusted(0, 0, -1, -1)), 2, 2);
}

} // namespace tremvik
