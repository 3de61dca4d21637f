#include "window/win32/box_keys.h"

#include <commctrl.h>

#include <optional>

#include "window/result_box_editing.h"
#include "window/win32/fatal_error.h"

namespace tremvik::win32 {

namespace {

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

// The subclass's id is the box's row, its data the form.
LRESULT CALLBACK box_proc(HWND box, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR row,
                          DWORD_PTR form) {
  try {
    if (const std::optional<EditKey> key = edit_key(message, wparam)) {
      DWORD start = 0;
      DWORD end = 0;
      SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
      if (const auto caret = reinterpret_cast<const FormModel *>(form)->key_pressed(
              row, *key, start, end - start)) {
        SendMessageW(box, EM_SETSEL, *caret, *caret);
        return 0;
      }
    }
  } catch (...) {
    end_on_fatal_error(GetAncestor(box, GA_ROOT));
  }
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(box, box_proc, row);
  }
  return DefSubclassProc(box, message, wparam, lparam);
}

} // namespace

void ask_form_before_editing(HWND box, std::size_t row, const FormModel &form) {
  SetWindowSubclass(box, box_proc, row, reinterpret_cast<DWORD_PTR>(&form));
}

} // namespace tremvik::win32
