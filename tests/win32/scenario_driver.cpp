/*
 * Plays keys and focus changes into a live Win32 form on the form's own thread and reads back
 * texts, caret, focus and descriptions. Each key is built as a message, offered to the dialog
 * manager, and followed by pumping the queue. If a key opens a message box, the call stays inside
 * the box's own message loop; a timer callback running there records the box and posts its OK
 * command, which lets the key's delivery return. A window subclass counts the edit controls'
 * change notifications in the meantime.
 */
#include "tests/win32/scenario_driver.h"

#include <commctrl.h>
#include <oleacc.h>

#include <utility>

#include "window/control_table.h"
#include "window/win32/utf16.h"

namespace tremvik::win32 {

namespace {

using scenario::Key;

// A timer callback gets no user data, so this pointer is its way to the answerer. It holds one
// answerer per thread, and the timer fires on the thread that created it.
thread_local MessageAnswerer *answering = nullptr;

BOOL CALLBACK read_box_control(HWND child, LPARAM seen_address) {
  auto &seen = *reinterpret_cast<SeenMessage *>(seen_address);
  wchar_t class_name[16] = {};
  GetClassNameW(child, class_name, 16);
  const std::string text = window_text_utf8(child);
  if (std::wstring_view(class_name) == L"Static") {
    // The static type is a value in the masked bits, not a flag: SS_ICON is 3, which shares bits
    // with SS_CENTER (1) and SS_RIGHT (2), so the whole type must be compared.
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      seen.error_icon = true;
    } else if (!text.empty()) {
      seen.text = text;
    }
  }
  return TRUE;
}

// Returning TRUE moves on to the thread's next window; FALSE after an answer ends the search, so
// one tick answers at most one box.
BOOL CALLBACK answer_box(HWND window, LPARAM) {
  wchar_t class_name[16] = {};
  GetClassNameW(window, class_name, 16);
  // Answered once: the timer may come again before the box has gone.
  if (std::wstring_view(class_name) != L"#32770" || !IsWindowVisible(window) ||
      window == answering->last_box()) {
    return TRUE;
  }
  SeenMessage seen;
  seen.title = window_text_utf8(window);
  seen.button = window_text_utf8(GetDlgItem(window, IDOK));
  EnumChildWindows(window, read_box_control, reinterpret_cast<LPARAM>(&seen));
  answering->seen(window, std::move(seen));
  // Posted, not sent, so that this callback returns first and the box's own loop then handles the
  // command.
  PostMessageW(window, WM_COMMAND, IDOK, 0);
  return FALSE;
}

void CALLBACK answer_messages(HWND, UINT, UINT_PTR, DWORD) {
  // A timer message already in the queue can outlive KillTimer and arrive after the answerer is
  // gone.
  if (answering != nullptr) {
    EnumThreadWindows(GetCurrentThreadId(), answer_box, 0);
  }
}

// Edit controls report DLGC_HASSETSEL in their dialog code, which tells them from buttons without
// comparing class names.
bool is_box(HWND control) {
  return (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0;
}

} // namespace

// With no window, SetTimer ignores the given id and returns a new one, which must be kept for
// KillTimer. The tick comes only when the thread dispatches messages.
MessageAnswerer::MessageAnswerer() : timer_(SetTimer(nullptr, 0, 50, answer_messages)) {
  answering = this;
}

MessageAnswerer::~MessageAnswerer() {
  KillTimer(nullptr, timer_);
  answering = nullptr;
}

void MessageAnswerer::seen(HWND box, SeenMessage message) {
  ++answered_;
  last_box_ = box;
  last_ = std::move(message);
}

// Empties the queue without waiting. The result is the exit code of a WM_QUIT met on the way, or
// else the value passed in, so a caller can carry an earlier quit through repeated calls.
std::optional<int> pump_messages(HWND dialog, std::optional<int> quit) {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // Unlike GetMessage, PeekMessage returns true for WM_QUIT, so it has to be picked out here.
    if (message.message == WM_QUIT) {
      quit = static_cast<int>(message.wParam);
      continue;
    }
    // The window is tested for each message because handling an earlier one may have destroyed it.
    if (dialog == nullptr || !IsWindow(dialog) || !IsDialogMessageW(dialog, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return quit;
}

std::optional<std::string> read_description(HWND control) {
  if (under_wine()) {
    return std::nullopt;
  }
  IAccessible *accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, OBJID_CLIENT, __uuidof(IAccessible),
                                        reinterpret_cast<void **>(&accessible)))) {
    // A failure gives a visible text, distinct from the absent value that means descriptions are
    // not read at all.
    return "(no accessible object)";
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  // Stays null if the control gives no description; that becomes an empty string, and
  // SysFreeString accepts null.
  BSTR description = nullptr;
  accessible->get_accDescription(self, &description);
  std::string text =
      to_utf8(description != nullptr ? std::wstring_view(description) : std::wstring_view());
  SysFreeString(description);
  accessible->Release();
  return text;
}

WindowDriver::WindowDriver(const Form2 &form, const MessageAnswerer &answerer)
    : form_(form), answerer_(answerer), answered_before_(answerer.answered()) {
  // The subclass keeps this driver's address, so the driver must not move and must be detached
  // before it goes while the window lives.
  SetWindowSubclass(form_.handle(), count_changes, 0, reinterpret_cast<DWORD_PTR>(this));
}

WindowDriver::~WindowDriver() {
  if (form_.handle() != nullptr) {
    RemoveWindowSubclass(form_.handle(), count_changes, 0);
  }
}

LRESULT CALLBACK WindowDriver::count_changes(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam, UINT_PTR, DWORD_PTR driver) {
  if (message == WM_COMMAND && HIWORD(wparam) == EN_CHANGE) {
    // Turns a control id into a table row: first_control_id + 2 is row 2. Ids outside the table
    // are not counted.
    const int row = LOWORD(wparam) - first_control_id;
    if (row >= 0 && static_cast<std::size_t>(row) < control_table.size()) {
      ++reinterpret_cast<WindowDriver *>(driver)->changes_[static_cast<std::size_t>(row)];
    }
  }
  // The form must still receive the notification, or it could not react to the edit.
  return DefSubclassProc(window, message, wparam, lparam);
}

void WindowDriver::focus(std::size_t row) {
  const HWND control = control_of(form_, row);
  SetFocus(control);
  // SetFocus alone does not select an edit control's text, as tabbing into it does in a dialog, so
  // the selection is made here.
  if (is_box(control)) {
    SendMessageW(control, EM_SETSEL, 0, -1);
  }
  pump();
}

void WindowDriver::deliver(UINT what, WPARAM key) {
  MSG message{};
  message.hwnd = GetFocus();
  message.message = what;
  message.wParam = key;
  const bool key_message = what == WM_KEYDOWN || what == WM_KEYUP;
  const UINT scan = key_message ? MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC) : 0;
  // The low bits hold a repeat count of 1 and bits 16 and up the scan code; a release also sets
  // the two top bits, previous state and transition. With scan code 0x0F, Tab goes down as
  // 0x000F0001 and up as 0xC00F0001.
  message.lParam = static_cast<LPARAM>(scan << 16 | 1u | (what == WM_KEYUP ? 3u << 30 : 0u));
  if (form_.handle() == nullptr || !IsDialogMessageW(form_.handle(), &message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // Translating a key posts its WM_CHAR to the queue, so a key such as Backspace takes effect in
  // an edit control only once the queue has been pumped.
  pump();
}

void WindowDriver::after_messages(int answered_before) {
  // A changed count means a box came and went during the key. The form is brought forward again
  // before the next key looks for the focus.
  if (answerer_.answered() != answered_before && form_.handle() != nullptr) {
    SetForegroundWindow(form_.handle());
    pump();
  }
}

void WindowDriver::press_key(WPARAM key, bool shift) {
  if (form_.handle() == nullptr) {
    return;
  }
  const int answered_before = answerer_.answered();
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // Messages built by hand do not alter the thread's key state, yet the dialog manager reads Shift
  // from it to tell the direction of Tab. The high bit, 0x80, means down.
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(keys);
  deliver(WM_KEYDOWN, key);
  // The key going down may have closed the form, as Escape can, and then there is nothing to
  // release it to.
  if (form_.handle() != nullptr) {
    deliver(WM_KEYUP, key);
  }
  keys[VK_SHIFT] = 0;
  // Without this, Shift would still count as held for the next key.
  SetKeyboardState(keys);
  after_messages(answered_before);
}

void WindowDriver::type_text(std::string_view utf8) {
  // Characters go in as UTF-16 units, so one outside the basic plane arrives as two WM_CHAR
  // messages.
  for (const wchar_t unit : to_utf16(utf8)) {
    if (form_.handle() == nullptr) {
      return;
    }
    const int answered_before = answerer_.answered();
    deliver(WM_CHAR, unit);
    after_messages(answered_before);
  }
}

void WindowDriver::press(Key key) {
  switch (key) {
  case Key::Tab:
    return press_key(VK_TAB);
  case Key::ShiftTab:
    return press_key(VK_TAB, true);
  case Key::Enter:
    return press_key(VK_RETURN);
  case Key::Space:
    return press_key(VK_SPACE);
  case Key::Escape:
    return press_key(VK_ESCAPE);
  case Key::Backspace:
    return press_key(VK_BACK);
  case Key::Delete:
    return press_key(VK_DELETE);
  case Key::Home:
    return press_key(VK_HOME);
  case Key::End:
    return press_key(VK_END);
  case Key::Left:
    return press_key(VK_LEFT);
  case Key::Right:
    return press_key(VK_RIGHT);
  case Key::SelectAll:
    // What Ctrl+A does in an edit control of Windows 10 and later.
    SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
    return pump();
  }
}

void WindowDriver::type(std::string_view utf8_character) {
  type_text(utf8_character);
}

std::string WindowDriver::text(std::size_t row) {
  return window_text_utf8(control_of(form_, row));
}

std::size_t WindowDriver::caret(std::size_t row) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(control_of(form_, row), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  // The end of the selection stands for the caret: with all of 5.0000 selected the answer is 6.
  return end;
}

std::optional<std::size_t> WindowDriver::focused() {
  const HWND focus = GetFocus();
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    // Without the null test, no focus would match a row whose control handle is null.
    if (focus != nullptr && control_of(form_, row) == focus) {
      return row;
    }
  }
  return std::nullopt;
}

std::optional<std::string> WindowDriver::description(std::size_t row) {
  return read_description(control_of(form_, row));
}

} // namespace tremvik::win32
