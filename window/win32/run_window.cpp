#include "window/run_window.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "window/win32/fatal_error.h"
#include "window/win32/form2.h"
#include "window/window_look.h"

namespace tremvik {

namespace {

// COM serves the boxes' accessible names; the window works without it.
class ComApartment final {
public:
  ComApartment() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ComApartment(const ComApartment &) = delete;
  ComApartment &operator=(const ComApartment &) = delete;
  ~ComApartment() {
    if (started_) {
      CoUninitialize();
    }
  }

private:
  bool started_;
};

// Tab, Shift+Tab, Enter and Escape go to the dialog manager first, which
// moves the focus in the window's z-order and turns Enter into a press of
// the framed button.
int run_message_loop(HWND window) {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!IsDialogMessageW(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return static_cast<int>(message.wParam);
}

} // namespace

int run_window(int, char *[]) {
  const ComApartment com;
  // Version 6 of the common controls, which the manifest asks for, draws the
  // controls in the desktop's visual style.
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  const int show =
      (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWNORMAL;
  try {
    win32::Form2 window(GetModuleHandleW(nullptr), show);
    return run_message_loop(window.handle());
  } catch (const win32::CreationFailed &) {
    // Without its window the program has nothing to wait for.
    win32::show_failure(nullptr, creation_failed_message);
    return win32::failure_status;
  }
}

} // namespace tremvik
