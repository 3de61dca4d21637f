#pragma once

#include <QLineEdit>

namespace tremvik {

// A text box that takes digits straight from the keyboard: while it has the
// focus the input method for Chinese characters is switched off, so no
// composition window comes between a key and its digit. Full-width digits
// pasted from elsewhere still arrive as text, and the sheet reads them.
class DigitBox final : public QLineEdit {
public:
  explicit DigitBox(const QString &text, QWidget *parent = nullptr);

  using QLineEdit::inputMethodQuery;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
};

} // namespace tremvik
