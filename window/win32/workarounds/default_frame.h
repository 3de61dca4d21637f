#pragma once

#include <windows.h>

namespace tremvik {

// Workaround for a behaviour of Wine 8.0's dialog manager (Debian 12's Wine;
// no bug report found): it moves the default frame when it moves the focus
// itself (Tab, Shift+Tab), but a click, or SetFocus, moves the focus past it
// and the frame stays where it was: on a button that has lost the focus to a
// box, where Enter presses the default button all the same, or off a button
// clicked, so that Enter there would press the default button instead of it.
// So when a control takes the focus, the dialog manager is asked again: a
// box gives the frame back to the default button (DM_SETDEFID with the same
// id), and a pushbutton takes it as a Tab to it would give it. Where the
// frame is right already, nothing is sent.
//
// Proved by win32_window_tests (tests/win32/window_test.cpp and the shared
// scenarios): the frame cases "a click on Command3" and "Tab to Command3,
// then a click into Text12", and the scenarios in which Enter on a button
// the driver focused clears or exits, not calculates. It can go when those
// pass with TREMVIK_WIN32_WORKAROUNDS=OFF under Debian's Wine and on
// Windows.

// A box of `dialog` has the focus: `default_button`, of control id
// `default_id`, wears the frame.
void frame_default_button(HWND dialog, HWND default_button, int default_id);

// `button` of `dialog` has the focus, and wears the frame.
void frame_focused_button(HWND dialog, HWND button);

} // namespace tremvik
