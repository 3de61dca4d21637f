#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>

#include "window/control_table.h"
#include "window/form_face.h"
#include "window/form_model.h"
#include "window/win32/accessible_names.h"
#include "window/win32/scheme_colours.h"
#include "window/win32/song_fonts.h"
#include "window/win32/uia_notifications.h"

namespace tremvik::win32 {

// Control IDs are the table's rows from here on, clear of IDOK and IDCANCEL,
// which IsDialogMessageW sends for Enter and Escape.
inline constexpr int first_control_id = 100;

// The dialog ID of the control of a row of the table, by which
// GetDlgItem finds it.
constexpr int control_id(std::size_t row) {
  return first_control_id + static_cast<int>(row);
}

// The calculator's one window, built from the control table with Windows'
// own controls, and a translation between them and the form, which owns the
// sheet and decides everything: Windows' notifications go to the form by
// table row, and what the form asks for is done with Windows' calls.
//
// The window is a dialog of its own class: the dialog manager
// (IsDialogMessageW in the message loop, DefDlgProcW behind the window
// procedure) moves the focus with Tab in the z-order, which is the table's
// tab order, gives Enter to the framed button, keeps the focused control
// while another window is active, and moves the default frame with the
// focus.
class Form2 final : private FormFace {
public:
  // Creates the window, shown, with the focus in the first box of the tab
  // order. Needs COM on this thread for the boxes' accessible names.
  // `notifications` is what the system offers for telling a screen reader
  // the results. Throws CreationFailed when the system gives no window or
  // no control.
  explicit Form2(HINSTANCE instance, int show_command = SW_SHOWNORMAL,
                 UiaNotifications notifications = UiaNotifications::of_system());
  Form2(const Form2 &) = delete;
  Form2 &operator=(const Form2 &) = delete;
  ~Form2();

  // Nothing once the window is gone.
  HWND handle() const { return window_; }

private:
  static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);

  // Message handlers.
  bool on_create();
  void on_command(int id, HWND from, UINT code);
  HBRUSH on_label_colour(HDC dc, HWND label);
  HBRUSH on_box_colour(HDC dc);
  void on_dpi_changed(int dpi, const RECT &suggested);
  void on_destroy();

  bool create_controls();
  void stack_controls();
  void lay_out();
  void set_icons();
  void release();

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

  // The row of a control of this window; the table's size for another.
  std::size_t row_of(HWND control) const;

  HINSTANCE instance_;
  UiaNotifications notifications_;
  HWND window_ = nullptr;
  // Set once the window and all its controls exist: a window whose creation
  // failed ends no message loop.
  bool created_ = false;
  int dpi_ = 96;
  std::array<HWND, control_table.size()> controls_{};
  std::unique_ptr<SongFonts> fonts_;
  AccessibleNames names_;
  SchemeColours colours_;
  HICON big_icon_ = nullptr;
  HICON small_icon_ = nullptr;
  // What the form asked to run after the current message, in order; one
  // posted message each.
  std::deque<std::function<void()>> later_;
  // Last: its first calls into the face may come as soon as it exists.
  FormModel form_{*this};
};

} // namespace tremvik::win32
