#pragma once

#include <QLineEdit>

#include <cstddef>
#include <functional>
#include <optional>

#include "window/qt/edit_bounds.h"
#include "window/result_box_editing.h"

namespace tremvik {

// The box of one sheet field: a single-line box that takes any text, as the
// field does, straight from the keyboard. While it has the focus the input
// method for Chinese characters is switched off, so no composition window
// comes between a key and its digit; full-width digits pasted from
// elsewhere still arrive as text, and the sheet reads them.
//
// Before a key that could break a result box's fixed form edits the text,
// the box asks its point rule, which may only move the caret instead. What
// the box keeps beside its text is bounded (EditBounds).
class FieldBox final : public QLineEdit {
public:
  // No box takes text from an input method; the program then starts none.
  static constexpr bool takes_input_method = false;

  // Given the key, the caret and the length of the selection: where the
  // caret goes when the key only steps over the point, or nothing.
  using PointRule = std::function<std::optional<std::size_t>(EditKey, std::size_t, std::size_t)>;

  explicit FieldBox(const QString &text, QWidget *parent = nullptr);

  void set_point_rule(PointRule rule) { point_rule_ = std::move(rule); }

  // The frame the box shows while it does not have the focus. Qt's Fusion
  // style draws it a shade darker than the window, which is black on a black
  // high-contrast window: an empty box would not be seen at all.
  void set_frame_colour(const QColor &colour);

  using QLineEdit::inputMethodQuery;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  bool step_over_point(const QKeyEvent &event);

  PointRule point_rule_;
  QColor frame_colour_;
  EditBounds bounds_{*this};
};

} // namespace tremvik
