#pragma once

#include <QWidget>

#include <array>
#include <string>

#include "sheet/timber_sheet.h"
#include "window/control_table.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tremvik {

// The calculator's one window, built from the control table. It owns the
// timber sheet for the whole run: each box shows the field of its name, a
// user's edit goes to the sheet, and every change the sheet makes is written
// back into its box at once. Each button runs the action the table gives it.
class Form2 final : public QWidget {
  Q_OBJECT

public:
  explicit Form2(QWidget *parent = nullptr);

  const TimberSheet &sheet() const { return sheet_; }

private:
  QLabel *add_label(const Control &control);
  QLineEdit *add_box(const Control &control, Field field);
  QPushButton *add_button(const Control &control);
  void place(QWidget *widget, const Control &control);

  void run(Action action);
  void calculate();
  void show_field(Field field, const std::string &text);

  QLineEdit *box(Field field) const;

  TimberSheet sheet_;
  std::array<QLineEdit *, field_count> boxes_{};
  QPushButton *default_button_ = nullptr;
};

} // namespace tremvik
