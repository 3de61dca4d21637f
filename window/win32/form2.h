#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "sheet/timber_sheet.h"
#include "window/control_table.h"
#include "window/win32/accessible_names.h"
#include "window/win32/focus_announcer.h"
#include "window/win32/scheme_colours.h"
#include "window/win32/song_fonts.h"
#include "window/win32/uia_notifications.h"
#include "window/window_actions.h"

namespace tremvik::win32 {

// The calculator's one window, built from the control table with Windows'
// own controls. It owns the timber sheet for the whole run: each box shows
// the field of its row, a user's edit goes to the sheet, and every change
// the sheet makes is written back into its box at once. Each button runs the
// action its row gives it.
//
// Tab, Enter and Escape reach the window through IsDialogMessageW in the
// message loop, which treats it as a dialog: the focus follows the z-order,
// which is the table's tab order.
class Form2 final : private WindowFace {
public:
  // Creates the window, shown, with the focus in the first box of the tab
  // order. Needs COM on this thread for the boxes' accessible names.
  // `notifications` is what the system offers for telling a screen reader
  // the results.
  explicit Form2(HINSTANCE instance, int show_command = SW_SHOWNORMAL,
                 UiaNotifications notifications = UiaNotifications::of_system());
  Form2(const Form2 &) = delete;
  Form2 &operator=(const Form2 &) = delete;
  ~Form2();

  HWND handle() const { return window_; }
  // The control of a row of the table, in table order.
  HWND control(std::size_t row) const { return controls_[row]; }
  const TimberSheet &sheet() const { return sheet_; }
  int dpi() const { return dpi_; }
  // What a screen reader was last told of the results.
  const FocusAnnouncer &announcer() const { return announcer_; }

private:
  static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);

  // Message handlers.
  void on_create();
  void on_command(int id, HWND from, UINT code);
  HBRUSH on_label_colour(HDC dc, HWND label);
  HBRUSH on_box_colour(HDC dc);
  void on_activate(bool active);
  void on_focus();
  void on_focus_leaving(HWND control);
  void on_dpi_changed(int dpi, const RECT &suggested);
  LRESULT on_default_id() const;

  void create_controls();
  void stack_controls();
  void lay_out();
  void centre_on_work_area();
  void set_icons();

  void report_overflow() override;
  void announce(const std::string &sentence) override;
  void close_window() override;
  void box_edited(Field field);
  void show_field(Field field, const std::string &text);
  void frame_as_default(HWND button);

  const Control *row_of(HWND control) const;
  HWND box(Field field) const;

  HINSTANCE instance_;
  HWND window_ = nullptr;
  int dpi_ = 96;
  TimberSheet sheet_;
  std::array<HWND, control_table.size()> controls_{};
  std::unique_ptr<SongFonts> fonts_;
  AccessibleNames names_;
  FocusAnnouncer announcer_;
  SchemeColours colours_;
  HICON big_icon_ = nullptr;
  HICON small_icon_ = nullptr;
  // The control that had the focus when the window was last deactivated,
  // given it back when the window is active again.
  HWND saved_focus_ = nullptr;
  // The button that Enter presses: the default one, or the focused button.
  HWND framed_button_ = nullptr;
  // Set while the sheet's own change is written into a box, so that the
  // box's change notification is not taken for a user's edit.
  bool writing_box_ = false;
};

} // namespace tremvik::win32
