#include "window/qt/edit_bounds.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

#include <algorithm>

namespace tremvik {

namespace {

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

EditBounds::EditBounds(QLineEdit &box) : QObject(&box), box_(box), last_text_(box.text()) {
  // An edit by the user raises textEdited, then textChanged; a text set by
  // the program raises textChanged alone and empties the undo history. (A
  // result box's reaction sets its text inside textEdited: the textChanged
  // that closes that edit then finds the history emptied, and so counts it.)
  connect(&box_, &QLineEdit::textEdited, this, [this](const QString &now) { count_edit(now); });
  connect(&box_, &QLineEdit::textChanged, this, [this] {
    if (!editing_) {
      undo_characters_ = 0;
    }
    editing_ = false;
    last_text_ = box_.text();
  });
}

std::optional<QString> EditBounds::fitting_drop(const QDropEvent &event) const {
  const QMimeData *dropped = event.mimeData();
  const qsizetype room = box_.maxLength() - box_.text().size();
  if (dropped == nullptr || !dropped->hasText() || dropped->text().size() <= room ||
      event.source() == &box_) {
    return std::nullopt;
  }
  // A text dropped from elsewhere is inserted at the drop point, without
  // replacing anything: the box takes as much of it as fits.
  return dropped->text().left(std::max<qsizetype>(room, 0));
}

qsizetype EditBounds::room_beside_selection() const {
  return std::max<qsizetype>(box_.maxLength() - (box_.text().size() - box_.selectionLength()), 0);
}

void EditBounds::paste_from(QClipboard::Mode mode) {
  const QString pasted = QGuiApplication::clipboard()->text(mode);
  if (pasted.isEmpty() && !box_.hasSelectedText()) {
    return;
  }
  const QString fitting = pasted.left(room_beside_selection());
  if (fitting.size() <= longest_undoable_paste) {
    if (mode == QClipboard::Clipboard && fitting.size() == pasted.size()) {
      box_.paste(); // as Qt pastes: an undo step of its own
    } else {
      box_.insert(fitting);
    }
    return;
  }
  // A long paste replaces the text as a whole: setText keeps no undo step.
  const QString before = box_.text();
  const qsizetype start = box_.hasSelectedText() ? box_.selectionStart() : box_.cursorPosition();
  const QString after = before.left(start) + fitting + before.mid(start + box_.selectionLength());
  box_.setText(after);
  box_.setCursorPosition(static_cast<int>(start + fitting.size()));
  // It is the user's edit all the same: the sheet takes it as any other.
  Q_EMIT box_.textEdited(after);
  editing_ = false;
}

void EditBounds::count_edit(const QString &now) {
  editing_ = true;
  undo_characters_ += changed_characters(last_text_, now);
  last_text_ = now;
  if (undo_characters_ > undo_history_limit) {
    // After the edit has run its course, reactions included.
    QMetaObject::invokeMethod(this, &EditBounds::forget_undo_history, Qt::QueuedConnection);
  }
}

void EditBounds::forget_undo_history() {
  undo_characters_ = 0;
  if (!box_.isUndoAvailable() && !box_.isRedoAvailable()) {
    return;
  }
  const int caret = box_.cursorPosition();
  const int selection_start = box_.selectionStart();
  const int selection_length = box_.selectionLength();
  box_.setText(box_.text()); // the same text: no change is reported, the history goes
  if (selection_length > 0) {
    // Keeps the caret at the end where it was.
    if (caret == selection_start) {
      box_.setSelection(selection_start + selection_length, -selection_length);
    } else {
      box_.setSelection(selection_start, selection_length);
    }
  } else {
    box_.setCursorPosition(caret);
  }
}

} // namespace tremvik
