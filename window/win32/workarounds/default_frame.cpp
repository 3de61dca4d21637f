/*
 * Reads the frame's state from the button itself on each call, keeping none between focus changes.
 */
#include "window/win32/workarounds/default_frame.h"

namespace tremvik {

namespace {

// Whether a button wears the default frame.
bool framed(HWND button) {
  return (SendMessageW(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
}

} // namespace

void frame_default_button(HWND dialog, HWND default_button, int default_id) {
  if (!framed(default_button)) {
    SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(default_id), 0);
  }
}

void frame_focused_button(HWND dialog, HWND button) {
  if (!framed(button)) {
    // TRUE makes wParam the handle of the control; with FALSE it would only choose next or
    // previous.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button), TRUE);
  }
}

} // namespace tremvik
