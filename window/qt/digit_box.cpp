#include "window/qt/digit_box.h"

namespace tremvik {

DigitBox::DigitBox(const QString &text, QWidget *parent) : QLineEdit(text, parent) {
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
}

// QLineEdit answers this query itself, whatever the widget attribute says.
QVariant DigitBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImEnabled) {
    return false;
  }
  return QLineEdit::inputMethodQuery(query);
}

} // namespace tremvik
