#pragma once

// UI Automation's notification event: a text that Narrator, NVDA and JAWS
// speak as news from the control it is raised on. Windows has it from
// Windows 10 1709 on; older systems, and MinGW's import libraries, lack the
// function, so it is looked up in the system's uiautomationcore.dll at run
// time and the program still starts on Windows 7.

#include <windows.h>

#include <string_view>

struct IRawElementProviderSimple;

namespace tremvik::win32 {

class UiaNotifications final {
public:
  // Offers nothing, as Windows 7 to Windows 10 1703.
  UiaNotifications() = default;
  // What this system offers; looked up once for the process.
  static UiaNotifications of_system();

  // The system has the event, and some client of UI Automation (a screen
  // reader) listens: a reader of MSAA alone never hears the event.
  bool reach_readers() const;

  // Raises the notification on the control as the outcome of the user's
  // action; a newer one supersedes an older one not spoken yet.
  bool raise(HWND control, std::wstring_view text) const;

private:
  using RaiseNotificationEvent = HRESULT(WINAPI *)(IRawElementProviderSimple *, int kind,
                                                   int processing, wchar_t *display_string,
                                                   wchar_t *activity_id);
  using HostProviderFromHwnd = HRESULT(WINAPI *)(HWND, IRawElementProviderSimple **);
  using ClientsAreListening = BOOL(WINAPI *)();

  RaiseNotificationEvent raise_notification_event_ = nullptr;
  HostProviderFromHwnd host_provider_from_hwnd_ = nullptr;
  ClientsAreListening clients_are_listening_ = nullptr;
};

} // namespace tremvik::win32
