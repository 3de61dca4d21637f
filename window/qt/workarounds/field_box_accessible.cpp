#include "window/qt/workarounds/field_box_accessible.h"

#include <QAccessibleWidget>
#include <QLineEdit>

#include "window/qt/field_box.h"

namespace tremvik {

namespace {

// A field box as a screen reader sees it: an editable single line of text,
// as Qt's own line edit presents it, except that its text has one run of
// attributes from the first character to the last. Qt 6.4's line edit
// answers every attributes query with an empty run at the offset asked, and
// Orca, which builds the line it speaks from those runs, then says a figure
// without its last character ("0.400" for "0.4000", nothing at all for a
// box of one character). A figure heard wrong is the worst fault a
// calculator can have for someone who cannot see it.
//
// Edits a reader makes go through the box's own editing, as typing does, so
// that the form hears of them.
class FieldBoxAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
  explicit FieldBoxAccessible(QLineEdit *box)
      : QAccessibleWidget(box, QAccessible::EditableText), box_(box) {}

  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) {
      return static_cast<QAccessibleTextInterface *>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface *>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !box_->isReadOnly();
    state.readOnly = box_->isReadOnly();
    state.selectableText = true;
    return state;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) {
      return box_->text();
    }
    return QAccessibleWidget::text(kind);
  }

  void setText(QAccessible::Text kind, const QString &text) override {
    if (kind == QAccessible::Value) {
      replaceText(0, characterCount(), text);
      return;
    }
    QAccessibleWidget::setText(kind, text);
  }

  // QAccessibleTextInterface
  void selection(int index, int *start, int *end) const override {
    *start = *end = 0;
    if (index == 0 && box_->hasSelectedText()) {
      *start = box_->selectionStart();
      *end = *start + box_->selectionLength();
    }
  }
  int selectionCount() const override { return box_->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) {
      box_->deselect();
    }
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) {
      box_->setSelection(start, end - start);
    }
  }
  int cursorPosition() const override { return box_->cursorPosition(); }
  void setCursorPosition(int position) override { box_->setCursorPosition(position); }
  QString text(int start, int end) const override { return box_->text().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(box_->text().size()); }

  // Where a character is drawn: the box scrolls only when its text is wider
  // than the box, which no figure is.
  QRect characterRect(int offset) const override {
    const QString shown = box_->text();
    if (offset < 0 || offset >= shown.size()) {
      return {};
    }
    const QFontMetrics metrics = box_->fontMetrics();
    const QRect inside = box_->contentsRect().marginsRemoved(box_->textMargins());
    const int left = inside.left() + metrics.horizontalAdvance(shown.left(offset));
    const QRect local(left, inside.top() + (inside.height() - metrics.height()) / 2,
                      metrics.horizontalAdvance(shown.at(offset)), metrics.height());
    return {box_->mapToGlobal(local.topLeft()), local.size()};
  }
  int offsetAtPoint(const QPoint &point) const override {
    return box_->cursorPositionAt(box_->mapFromGlobal(point));
  }
  void scrollToSubstring(int, int end) override { box_->setCursorPosition(end); }

  // No attributes of its own, and one run over the whole text.
  QString attributes(int, int *start, int *end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

  // QAccessibleEditableTextInterface
  void deleteText(int start, int end) override {
    box_->setSelection(start, end - start);
    box_->del();
  }
  void insertText(int offset, const QString &text) override {
    box_->setCursorPosition(offset);
    box_->insert(text);
  }
  void replaceText(int start, int end, const QString &text) override {
    box_->setSelection(start, end - start);
    box_->insert(text);
  }

private:
  QLineEdit *box_;
};

// FieldBox has no meta-object of its own: Qt asks for it as a QLineEdit.
QAccessibleInterface *field_box_factory(const QString &class_name, QObject *object) {
  auto *box = dynamic_cast<FieldBox *>(object);
  if (box == nullptr || class_name != QLatin1String("QLineEdit")) {
    return nullptr;
  }
  return new FieldBoxAccessible(box);
}

} // namespace

void install_field_box_accessible() {
  static const bool installed = [] {
    QAccessible::installFactory(&field_box_factory);
    return true;
  }();
  (void)installed;
}

} // namespace tremvik
