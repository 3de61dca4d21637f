#pragma once

#include <QClipboard>
#include <QLineEdit>

#include <optional>

namespace tremvik {

// A text box that takes digits straight from the keyboard: while it has the
// focus the input method for Chinese characters is switched off, so no
// composition window comes between a key and its digit. Full-width digits
// pasted from elsewhere still arrive as text, and the sheet reads them.
//
// A result box (one with a fixed number of decimals) keeps its decimal point
// in place: Backspace, Delete and «.» step over it instead of deleting or
// doubling it (the rule is window/result_box_editing.h).
//
// What a box keeps beside its text is bounded: a paste is cut to the room
// the box has before the box (or a screen reader) sees it, a paste longer
// than longest_undoable_paste replaces the text without an undo step, and
// the undo history is emptied once it holds more than undo_history_limit
// characters of edits.
class DigitBox final : public QLineEdit {
public:
  // Each undo step costs the box 16 bytes a character inserted or removed, so
  // a paste of 32,767 characters over a full box would keep a megabyte. A box
  // holds a figure of a few dozen characters; anything much longer is a stray
  // paste, which is rather pasted again than undone.
  static constexpr qsizetype longest_undoable_paste = 1024;
  static constexpr qsizetype undo_history_limit = 4096;

  // `decimals`: the fixed number of decimals of a result box, nothing for a
  // factor or price box.
  DigitBox(const QString &text, std::optional<int> decimals, QWidget *parent = nullptr);

  using QLineEdit::inputMethodQuery;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  bool step_over_point(const QKeyEvent &event);
  void paste_from(QClipboard::Mode mode);
  qsizetype room_beside_selection() const;
  void count_edit(const QString &now);
  void forget_undo_history();

  std::optional<int> decimals_;
  // The text as it was before the edit under way, to count what it changes.
  QString last_text_;
  qsizetype undo_characters_ = 0;
  bool editing_ = false;
};

} // namespace tremvik
