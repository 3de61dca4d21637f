#include "window/win32/result_box.h"

#include <commctrl.h>

#include <optional>

#include "window/result_box_editing.h"
#include "window/win32/utf16.h"

namespace tremvik::win32 {

namespace {

constexpr UINT_PTR subclass_id = 1;

bool held(int virtual_key) {
  return (GetKeyState(virtual_key) & 0x8000) != 0;
}

// The edit control deletes backwards and types a point on WM_CHAR, and
// deletes forwards on WM_KEYDOWN. Shift+Delete and Ctrl+Delete are the
// control's own (cut, delete to the end) and stay so.
std::optional<EditKey> edit_key(UINT message, WPARAM wparam) {
  if (message == WM_CHAR && wparam == VK_BACK) {
    return EditKey::Backspace;
  }
  if (message == WM_CHAR && wparam == L'.') {
    return EditKey::Point;
  }
  if (message == WM_KEYDOWN && wparam == VK_DELETE && !held(VK_SHIFT) && !held(VK_CONTROL)) {
    return EditKey::Delete;
  }
  return std::nullopt;
}

LRESULT CALLBACK result_box_proc(HWND box, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                 DWORD_PTR decimals) {
  if (const std::optional<EditKey> key = edit_key(message, wparam)) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // A text in fixed form is ASCII, so UTF-16 places are character places.
    if (const auto caret = step_over_point(window_text_utf8(box), static_cast<int>(decimals), start,
                                           end - start, *key)) {
      SendMessageW(box, EM_SETSEL, *caret, *caret);
      return 0;
    }
  }
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(box, result_box_proc, subclass_id);
  }
  return DefSubclassProc(box, message, wparam, lparam);
}

} // namespace

void keep_point_in_place(HWND box, int decimals) {
  SetWindowSubclass(box, result_box_proc, subclass_id, static_cast<DWORD_PTR>(decimals));
}

} // namespace tremvik::win32
