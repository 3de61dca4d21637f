#include "window/win32/overflow_message.h"

#include <string>

#include "window/win32/utf16.h"
#include "window/window_look.h"

namespace tremvik::win32 {

namespace {

// A computer-based-training hook sees the message box activated before it
// is first drawn; it sets the button's caption there and takes itself away.
// One thread, one box at a time: the hook lives only during MessageBoxW.
struct CaptionHook {
  HHOOK hook = nullptr;
  std::wstring caption;
};
thread_local CaptionHook caption_hook;

bool is_dialog(HWND window) {
  wchar_t class_name[16] = {};
  GetClassNameW(window, class_name, 16);
  return std::wstring_view(class_name) == L"#32770";
}

LRESULT CALLBACK set_button_caption(int code, WPARAM wparam, LPARAM lparam) {
  const HHOOK hook = caption_hook.hook;
  if (code == HCBT_ACTIVATE) {
    const auto box = reinterpret_cast<HWND>(wparam);
    if (is_dialog(box)) {
      SetDlgItemTextW(box, IDOK, caption_hook.caption.c_str());
      UnhookWindowsHookEx(hook);
      caption_hook.hook = nullptr;
    }
  }
  return CallNextHookEx(hook, code, wparam, lparam);
}

} // namespace

void show_overflow_message(HWND owner) {
  caption_hook.caption = to_utf16(overflow_button);
  caption_hook.hook = SetWindowsHookExW(WH_CBT, set_button_caption, nullptr, GetCurrentThreadId());
  const std::wstring title = to_utf16(overflow_title);
  const std::wstring text = to_utf16(overflow_message);
  MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR | MB_APPLMODAL);
  if (caption_hook.hook != nullptr) {
    UnhookWindowsHookEx(caption_hook.hook);
    caption_hook.hook = nullptr;
  }
}

} // namespace tremvik::win32
