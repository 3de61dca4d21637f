#pragma once

#include <QDialog>

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

#include "window/control_table.h"
#include "window/form_face.h"
#include "window/form_model.h"
#include "window/qt/workarounds/description_events.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tremvik {

// The calculator's one window, built from the control table with Qt's
// widgets: a translation between them and the form, which owns the sheet
// and decides what every event does.
//
// It is a dialog in Qt's sense, as a window of boxes and buttons is on
// Windows: Enter presses the focused button or else the default one, which
// shows its frame whenever no other button has the focus, and a screen
// reader is told it is a dialog.
class Form2 final : public QDialog, private FormFace {
  Q_OBJECT

public:
  explicit Form2(QWidget *parent = nullptr);

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  QLabel *add_label(const Control &control);
  QLineEdit *add_box(std::size_t row);
  QPushButton *add_button(std::size_t row);
  void place(QWidget *widget, const Control &control);
  void take_focus_changes();

  // FormFace
  void show_text(std::size_t row, std::string_view text, std::size_t caret) override;
  void describe(std::size_t row, std::string_view text, bool tell_readers) override;
  bool notify(std::size_t row, std::string_view text) override;
  void give_focus(std::size_t row) override;
  void show_validity(std::size_t row, bool valid) override;
  void describe_window(std::string_view text) override;
  void show_overflow_message() override;
  void close_window() override;
  void later(std::function<void()> then) override;

  std::array<QWidget *, control_table.size()> controls_{};
  // Sends the description changes the form asks for with their text, which
  // Qt 6.4's own bridge leaves out.
  DescriptionEvents description_events_;
  FormModel form_{*this};
};

} // namespace tremvik
