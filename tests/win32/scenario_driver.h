#pragma once

// The real Win32 window as the shared scenarios drive it: keys go through
// the dialog manager (IsDialogMessageW) as the program's message loop sends
// them, characters as the keyboard's WM_CHAR, and a message box that comes
// up is read from its controls and answered.

#include <windows.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tests/window/scenarios/scenario.h"
#include "window/win32/form2.h"

namespace tremvik::win32 {

inline bool under_wine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// A message box as it was shown.
struct SeenMessage {
  std::string title;
  std::string text;
  std::string button;
  bool error_icon = false;
};

// While one lives, every message box of this thread is read and answered
// with its one button, from a timer that the box's own loop runs. One at a
// time, on the test thread.
class MessageAnswerer final {
public:
  MessageAnswerer();
  MessageAnswerer(const MessageAnswerer &) = delete;
  MessageAnswerer &operator=(const MessageAnswerer &) = delete;
  ~MessageAnswerer();

  int answered() const { return answered_; }
  // The last box answered.
  const SeenMessage &last() const { return last_; }

  void seen(HWND box, SeenMessage message);
  HWND last_box() const { return last_box_; }

private:
  UINT_PTR timer_;
  HWND last_box_ = nullptr;
  int answered_ = 0;
  SeenMessage last_;
};

// Runs what is queued, through the dialog manager of `dialog` (if any) as
// the program's loop does. A WM_QUIT is noted, not obeyed: returns its
// status, or `quit` when none came.
std::optional<int> pump_messages(HWND dialog, std::optional<int> quit);

// The control of a row of the table, as the dialog manager finds it by its
// ID; nothing once the window is gone.
inline HWND control_of(const Form2 &form, std::size_t row) {
  return GetDlgItem(form.handle(), control_id(row));
}

// The description a reader of MSAA reads for a control; nothing under Wine,
// whose oleacc keeps no Dynamic Annotation.
std::optional<std::string> read_description(HWND control);

class WindowDriver final : public scenario::Driver {
public:
  // Listens to the window's EN_CHANGE notifications while it lives.
  WindowDriver(const Form2 &form, const MessageAnswerer &answerer);
  WindowDriver(const WindowDriver &) = delete;
  WindowDriver &operator=(const WindowDriver &) = delete;
  ~WindowDriver();

  // As Tab brings the focus there, a box's text selected; the focus goes
  // there past the dialog manager, as a click sends it.
  void focus(std::size_t row) override;
  void press(scenario::Key key) override;
  void type(std::string_view utf8_character) override;

  std::string text(std::size_t row) override;
  std::size_t caret(std::size_t row) override;
  std::optional<std::size_t> focused() override;
  std::optional<std::string> description(std::size_t row) override;
  // As the edit controls tell the window of them, by EN_CHANGE.
  std::optional<int> text_changes(std::size_t row) override { return changes_[row]; }
  int messages() override { return answerer_.answered() - answered_before_; }
  bool closed() override { return form_.handle() == nullptr; }

  // A key down and up, with Shift held or not, through the dialog manager.
  void press_key(WPARAM key, bool shift = false);
  // Each UTF-16 unit as a WM_CHAR to the focused control.
  void type_text(std::string_view utf8);
  void pump() { quit_ = pump_messages(form_.handle(), quit_); }
  std::optional<int> quit_status() const { return quit_; }

private:
  void deliver(UINT what, WPARAM key);
  // After a message box the window is active again, as a user sees it.
  void after_messages(int answered_before);
  static LRESULT CALLBACK count_changes(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                        UINT_PTR, DWORD_PTR driver);

  const Form2 &form_;
  const MessageAnswerer &answerer_;
  int answered_before_;
  std::optional<int> quit_;
  std::array<int, control_table.size()> changes_{};
};

} // namespace tremvik::win32
