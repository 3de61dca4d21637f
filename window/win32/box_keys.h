#pragma once

#include <windows.h>

#include <cstddef>

#include "window/form_model.h"

namespace tremvik::win32 {

// Lets the form see, before the edit control of the box of `row` does, each
// key that could break a result's fixed form (Backspace, Delete, a point):
// where the form answers with a caret place, the caret goes there and the
// key is dropped; otherwise the control edits as usual. `form` must outlive
// the control.
void ask_form_before_editing(HWND box, std::size_t row, const FormModel &form);

} // namespace tremvik::win32
