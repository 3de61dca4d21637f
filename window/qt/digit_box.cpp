#include "window/qt/digit_box.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

#include "window/result_box_editing.h"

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

// How many characters an edit from `before` to `after` inserted and removed:
// what stays the same at both ends is untouched.
qsizetype changed_characters(QStringView before, QStringView after) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype head = 0;
  while (head < shorter && before[head] == after[head]) {
    ++head;
  }
  qsizetype tail = 0;
  while (tail < shorter - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
    ++tail;
  }
  return (before.size() - head - tail) + (after.size() - head - tail);
}

} // namespace

DigitBox::DigitBox(const QString &text, std::optional<int> decimals, QWidget *parent)
    : QLineEdit(text, parent), decimals_(decimals), last_text_(text) {
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);

  // An edit by the user raises textEdited, then textChanged; a text set by
  // the program raises textChanged alone and empties the undo history. (A
  // result box's reaction sets its text inside textEdited: the textChanged
  // that closes that edit then finds the history emptied, and so counts it.)
  connect(this, &QLineEdit::textEdited, this, [this](const QString &now) { count_edit(now); });
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!editing_) {
      undo_characters_ = 0;
    }
    editing_ = false;
    last_text_ = this->text();
  });
}

// QLineEdit answers this query itself, whatever the widget attribute says.
QVariant DigitBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImEnabled) {
    return false;
  }
  return QLineEdit::inputMethodQuery(query);
}

void DigitBox::keyPressEvent(QKeyEvent *event) {
  if (step_over_point(*event)) {
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
    // Ctrl+Shift+Insert pastes the X11 selection, the other keys the clipboard.
    const bool selection = event->key() == Qt::Key_Insert &&
                           event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                           QGuiApplication::clipboard()->supportsSelection();
    paste_from(selection ? QClipboard::Selection : QClipboard::Clipboard);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

// Only moving the caret is no edit: the text, the sheet and the reaction are
// left alone.
bool DigitBox::step_over_point(const QKeyEvent &event) {
  if (!decimals_) {
    return false;
  }
  const std::optional<EditKey> key = fixed_form_key(event);
  if (!key) {
    return false;
  }
  const std::optional<std::size_t> caret = tremvik::step_over_point(
      text().toStdString(), decimals_, static_cast<std::size_t>(cursorPosition()),
      static_cast<std::size_t>(selectionLength()), *key);
  if (!caret) {
    return false;
  }
  setCursorPosition(static_cast<int>(*caret));
  return true;
}

void DigitBox::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::MiddleButton && !isReadOnly() &&
      QGuiApplication::clipboard()->supportsSelection()) {
    deselect();
    paste_from(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void DigitBox::contextMenuEvent(QContextMenuEvent *event) {
  QMenu *menu = createStandardContextMenu();
  const QString paste_text = QLineEdit::tr("&Paste");
  for (QAction *action : menu->actions()) {
    if (!paste_text.isEmpty() && action->text().startsWith(paste_text)) {
      disconnect(action, nullptr, this, nullptr);
      connect(action, &QAction::triggered, this, [this] { paste_from(QClipboard::Clipboard); });
    }
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void DigitBox::dropEvent(QDropEvent *event) {
  const QMimeData *dropped = event->mimeData();
  const qsizetype room = maxLength() - text().size();
  if (dropped == nullptr || !dropped->hasText() || dropped->text().size() <= room ||
      event->source() == this) {
    QLineEdit::dropEvent(event);
    return;
  }
  // A text dropped from elsewhere is inserted at the drop point, without
  // replacing anything: the box takes as much of it as fits.
  QMimeData cut;
  cut.setText(dropped->text().left(std::max<qsizetype>(room, 0)));
  QDropEvent fitting(event->position(), event->possibleActions(), &cut, event->buttons(),
                     event->modifiers(), event->type());
  QLineEdit::dropEvent(&fitting);
  event->setDropAction(fitting.dropAction());
  event->setAccepted(fitting.isAccepted());
}

qsizetype DigitBox::room_beside_selection() const {
  return std::max<qsizetype>(maxLength() - (text().size() - selectionLength()), 0);
}

void DigitBox::paste_from(QClipboard::Mode mode) {
  const QString pasted = QGuiApplication::clipboard()->text(mode);
  if (pasted.isEmpty() && !hasSelectedText()) {
    return;
  }
  const QString fitting = pasted.left(room_beside_selection());
  if (fitting.size() <= longest_undoable_paste) {
    if (mode == QClipboard::Clipboard && fitting.size() == pasted.size()) {
      paste(); // as Qt pastes: an undo step of its own
    } else {
      insert(fitting);
    }
    return;
  }
  // A long paste replaces the text as a whole: setText keeps no undo step.
  const QString before = text();
  const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
  const QString after = before.left(start) + fitting + before.mid(start + selectionLength());
  setText(after);
  setCursorPosition(static_cast<int>(start + fitting.size()));
  // It is the user's edit all the same: the sheet takes it as any other.
  Q_EMIT textEdited(after);
  editing_ = false;
}

void DigitBox::count_edit(const QString &now) {
  editing_ = true;
  undo_characters_ += changed_characters(last_text_, now);
  last_text_ = now;
  if (undo_characters_ > undo_history_limit) {
    // After the edit has run its course, reactions included.
    QMetaObject::invokeMethod(this, &DigitBox::forget_undo_history, Qt::QueuedConnection);
  }
}

void DigitBox::forget_undo_history() {
  undo_characters_ = 0;
  if (!isUndoAvailable() && !isRedoAvailable()) {
    return;
  }
  const int caret = cursorPosition();
  const int selection_start = selectionStart();
  const int selection_length = selectionLength();
  setText(text()); // the same text: no change is reported, the history goes
  if (selection_length > 0) {
    // Keeps the caret at the end where it was.
    if (caret == selection_start) {
      setSelection(selection_start + selection_length, -selection_length);
    } else {
      setSelection(selection_start, selection_length);
    }
  } else {
    setCursorPosition(caret);
  }
}

} // namespace tremvik
