#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>

#include <optional>

class QDropEvent;
class QLineEdit;

namespace tremvik {

// Keeps what a box holds beside its text bounded: a paste or a drop is cut
// to the room the box has before the box (or a screen reader) sees it, a
// paste longer than longest_undoable_paste replaces the text without an undo
// step, and the undo history is emptied once it holds more than
// undo_history_limit characters of edits.
class EditBounds final : public QObject {
public:
  // Each undo step costs the box 16 bytes a character inserted or removed, so
  // a paste of 32,767 characters over a full box would keep a megabyte. A box
  // holds a figure of a few dozen characters; anything much longer is a stray
  // paste, which is rather pasted again than undone.
  static constexpr qsizetype longest_undoable_paste = 1024;
  static constexpr qsizetype undo_history_limit = 4096;

  explicit EditBounds(QLineEdit &box);

  // Pastes the clipboard's or the X11 selection's text at the caret, over
  // the selection, as much of it as fits.
  void paste_from(QClipboard::Mode mode);

  // The part of a text dropped from elsewhere that fits, when not all of it
  // does; nothing when the box takes the drop as it is.
  std::optional<QString> fitting_drop(const QDropEvent &event) const;

private:
  qsizetype room_beside_selection() const;
  void count_edit(const QString &now);
  void forget_undo_history();

  QLineEdit &box_;
  // The text as it was before the edit under way, to count what it changes.
  QString last_text_;
  qsizetype undo_characters_ = 0;
  bool editing_ = false;
};

} // namespace tremvik
