#pragma once

// What the Win32 window tests share: the window, created for each test and
// driven through the dialog manager as the program's message loop drives it,
// and a message box read from its own controls and answered. The tests run
// under Wine on a desktop of their own (the ctest wrapper starts one).

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

inline bool under_wine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// A message box as it was shown.
struct SeenMessage {
  bool shown = false;
  std::string title;
  std::string text;
  std::string button;
  bool error_icon = false;
};

class Win32Window : public testing::Test {
protected:
  void SetUp() override {
    form_ = std::make_unique<Form2>(GetModuleHandleW(nullptr), SW_SHOWNORMAL, offered());
    SetForegroundWindow(form_->handle());
    pump();
  }
  void TearDown() override {
    form_.reset();
    pump();
  }

  HWND control(std::string_view name) const { return form_->control(row_named(name)); }
  std::string text(std::string_view name) const { return window_text_utf8(control(name)); }
  std::string focused() const {
    const HWND focus = GetFocus();
    for (std::size_t row = 0; row < control_table.size(); ++row) {
      if (form_->control(row) == focus) {
        return std::string(control_table[row].name);
      }
    }
    return "(none)";
  }

  // Runs what is queued, through the dialog manager as the program's loop
  // does. A WM_QUIT is noted, not obeyed.
  void pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        quit_status_ = static_cast<int>(message.wParam);
        continue;
      }
      if (form_ == nullptr || form_->handle() == nullptr ||
          !IsDialogMessageW(form_->handle(), &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
  }

  void deliver(UINT what, WPARAM key) {
    MSG message{};
    message.hwnd = GetFocus();
    message.message = what;
    message.wParam = key;
    message.lParam = what == WM_KEYUP ? (1u << 30 | 1u << 31 | 1) : 1;
    if (form_->handle() == nullptr || !IsDialogMessageW(form_->handle(), &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    pump();
  }

  void press(WPARAM key, bool shift = false) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    deliver(WM_KEYDOWN, key);
    if (form_->handle() != nullptr) {
      deliver(WM_KEYUP, key);
    }
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  }

  void type(std::string_view utf8) {
    for (const wchar_t character : to_utf16(utf8)) {
      deliver(WM_CHAR, character);
    }
  }

  void focus(std::string_view name) {
    SetFocus(control(name));
    pump();
  }

  void type_into(std::string_view name, std::string_view utf8) {
    focus(name);
    SendMessageW(control(name), EM_SETSEL, 0, -1);
    type(utf8);
  }

  std::size_t caret(std::string_view name) const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(control(name), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return end;
  }

  void expect_boxes_show_sheet() const {
    for (const Field field : all_fields) {
      EXPECT_EQ(text(field_name(field)), form_->sheet().text(field)) << field_name(field);
    }
  }

  // Presses a key that brings up a message box, reads the box from its
  // controls while it is up and answers it.
  SeenMessage press_answering_message(WPARAM key);

  // What the window is given of the system's means to tell a screen
  // reader the results.
  virtual UiaNotifications offered() const { return UiaNotifications::of_system(); }

  std::unique_ptr<Form2> form_;
  std::optional<int> quit_status_;
};

} // namespace tremvik::win32
