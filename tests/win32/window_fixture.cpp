#include "tests/win32/window_fixture.h"

#include <commctrl.h>
#include <objbase.h>

namespace tremvik::win32 {

namespace {

// The box being read; one box at a time on the one test thread.
thread_local SeenMessage *seen_message = nullptr;

BOOL CALLBACK read_box_control(HWND child, LPARAM) {
  wchar_t class_name[16] = {};
  GetClassNameW(child, class_name, 16);
  const std::string text = window_text_utf8(child);
  if (std::wstring_view(class_name) == L"Static") {
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      seen_message->error_icon = true;
    } else if (!text.empty()) {
      seen_message->text = text;
    }
  }
  return TRUE;
}

BOOL CALLBACK find_message_box(HWND window, LPARAM) {
  wchar_t class_name[16] = {};
  GetClassNameW(window, class_name, 16);
  if (std::wstring_view(class_name) != L"#32770" || !IsWindowVisible(window)) {
    return TRUE;
  }
  seen_message->shown = true;
  seen_message->title = window_text_utf8(window);
  seen_message->button = window_text_utf8(GetDlgItem(window, IDOK));
  EnumChildWindows(window, read_box_control, 0);
  PostMessageW(window, WM_COMMAND, IDOK, 0);
  return FALSE;
}

void CALLBACK answer_message(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), find_message_box, 0);
}

} // namespace

SeenMessage Win32Window::press_answering_message(WPARAM key) {
  SeenMessage seen;
  seen_message = &seen;
  // The box's own loop runs the timer while it is up.
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, answer_message);
  press(key);
  KillTimer(nullptr, timer);
  seen_message = nullptr;
  return seen;
}

} // namespace tremvik::win32

// COM and the common controls, as the program has them.
int main(int argc, char **argv) {
  testing::InitGoogleTest(&argc, argv);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  const int status = RUN_ALL_TESTS();
  CoUninitialize();
  return status;
}
