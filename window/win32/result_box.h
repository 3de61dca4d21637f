#pragma once

#include <windows.h>

namespace tremvik::win32 {

// Makes an edit control keep a result box's decimal point in place: a
// Backspace or Delete that would remove the point, or a second point typed
// at it, steps the caret over the point instead (the shared rule of
// window/result_box_editing.h). Other keys edit as usual.
void keep_point_in_place(HWND box, int decimals);

} // namespace tremvik::win32
