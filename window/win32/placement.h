#pragma once

// Where the window opens: centred on the work area of its monitor, unless
// another Tremvik window is there already. A second window opened exactly on
// top of the first would look like the first, and the user would type into
// one believing it the other: it opens one title bar lower and to the right,
// as Windows cascades, and so on past each one already there; one that would
// then reach past the work area starts again at its top-left corner.

#include <windows.h>

namespace tremvik::win32 {

// Moves `window`, a top-level window of `window_class`, to its place among
// the other visible windows of that class on this desktop, whichever process
// shows them.
void place_on_work_area(HWND window, const wchar_t *window_class);

} // namespace tremvik::win32
