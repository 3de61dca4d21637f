#pragma once

// What the Win32 window tests share: the window, created for each test and
// driven through the dialog manager as the program's message loop drives it
// (the driver of the shared scenarios), and message boxes read from their
// own controls and answered. The tests run under Wine on a desktop of their
// own (the ctest wrapper starts one).

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tests/win32/scenario_driver.h"
#include "window/control_table.h"
#include "window/win32/form2.h"
#include "window/win32/uia_notifications.h"
#include "window/win32/utf16.h"

namespace tremvik::win32 {

inline std::size_t row_named(std::string_view name) {
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    if (control_table[row].name == name) {
      return row;
    }
  }
  ADD_FAILURE() << "no control named " << name;
  return 0;
}

class Win32Window : public testing::Test {
protected:
  void SetUp() override {
    form_ = std::make_unique<Form2>(GetModuleHandleW(nullptr), SW_SHOWNORMAL, offered());
    driver_ = std::make_unique<WindowDriver>(*form_, answerer_);
    SetForegroundWindow(form_->handle());
    pump();
  }
  void TearDown() override {
    driver_.reset();
    form_.reset();
    pump();
  }

  HWND control(std::string_view name) const { return control_of(*form_, row_named(name)); }
  std::string text(std::string_view name) const { return window_text_utf8(control(name)); }
  std::string focused() const {
    const std::optional<std::size_t> row = driver_->focused();
    return row ? std::string(control_table[*row].name) : "(none)";
  }

  // Runs what is queued, through the dialog manager as the program's loop
  // does. A WM_QUIT is noted, not obeyed.
  void pump() {
    if (driver_) {
      driver_->pump();
    } else {
      quit_status_ = pump_messages(form_ ? form_->handle() : nullptr, quit_status_);
    }
  }

  void press(WPARAM key, bool shift = false) { driver_->press_key(key, shift); }
  void type(std::string_view utf8) { driver_->type_text(utf8); }
  void focus(std::string_view name) { driver_->focus(row_named(name)); }
  void type_into(std::string_view name, std::string_view utf8) {
    focus(name);
    type(utf8);
  }
  std::optional<int> quit_status() {
    pump();
    return driver_ ? driver_->quit_status() : quit_status_;
  }

  // What the window is given of the system's means to tell a screen
  // reader the results.
  virtual UiaNotifications offered() const { return UiaNotifications::of_system(); }

  MessageAnswerer answerer_;
  std::unique_ptr<Form2> form_;
  std::unique_ptr<WindowDriver> driver_;
  std::optional<int> quit_status_;
};

} // namespace tremvik::win32
