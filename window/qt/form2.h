#pragma once

#include <QDialog>

#include <array>
#include <string>

#include "sheet/timber_sheet.h"
#include "window/control_table.h"
#include "window/qt/focus_announcer.h"
#include "window/window_actions.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tremvik {

// The calculator's one window, built from the control table. It owns the
// timber sheet for the whole run: each box shows the field of its name, a
// user's edit goes to the sheet, and every change the sheet makes is written
// back into its box at once. Each button runs the action the table gives it.
//
// It is a dialog in Qt's sense, as a window of boxes and buttons is on
// Windows: Enter presses the focused button or else the default one, which
// shows its frame whenever no other button has the focus, and a screen
// reader is told it is a dialog.
class Form2 final : public QDialog, private WindowFace {
  Q_OBJECT

public:
  explicit Form2(QWidget *parent = nullptr);

  const TimberSheet &sheet() const { return sheet_; }

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  QLabel *add_label(const Control &control);
  QLineEdit *add_box(const Control &control, Field field);
  QPushButton *add_button(const Control &control);
  void place(QWidget *widget, const Control &control);

  void report_overflow() override;
  void announce(const std::string &sentence) override;
  void close_window() override;
  void show_field(Field field, const std::string &text);

  QLineEdit *box(Field field) const;

  TimberSheet sheet_;
  std::array<QLineEdit *, field_count> boxes_{};
  FocusAnnouncer announcer_{this};
};

} // namespace tremvik
