#include "window/win32/uia_notifications.h"

#include <oleauto.h>
#include <uiautomationcore.h>

#include <string>

namespace tremvik::win32 {

namespace {

// Values of UI Automation's NotificationKind and NotificationProcessing,
// which MinGW's headers do not carry yet.
constexpr int action_completed = 2;
constexpr int important_most_recent = 1;

// Tells a listener which action the text belongs to; never shown.
constexpr wchar_t activity_id[] = L"Tremvik.Results";

// From the system directory by its full path, never from beside the
// program. The module stays loaded for the rest of the process: UI
// Automation keeps its connections to the readers in it past each call.
HMODULE uia_core() {
  wchar_t directory[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(directory, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    return nullptr;
  }
  const std::wstring path = std::wstring(directory, length) + L"\\uiautomationcore.dll";
  return LoadLibraryW(path.c_str());
}

template <typename Function> Function function_of(HMODULE module, const char *name) {
  if (module == nullptr) {
    return nullptr;
  }
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// A BSTR for the length of the call.
class SystemString final {
public:
  explicit SystemString(std::wstring_view text)
      : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  SystemString(const SystemString &) = delete;
  SystemString &operator=(const SystemString &) = delete;
  ~SystemString() { SysFreeString(text_); }
  BSTR get() const { return text_; }

private:
  BSTR text_;
};

} // namespace

UiaNotifications UiaNotifications::of_system() {
  static const UiaNotifications offered = [] {
    const HMODULE module = uia_core();
    UiaNotifications found;
    found.raise_notification_event_ =
        function_of<RaiseNotificationEvent>(module, "UiaRaiseNotificationEvent");
    found.host_provider_from_hwnd_ =
        function_of<HostProviderFromHwnd>(module, "UiaHostProviderFromHwnd");
    found.clients_are_listening_ =
        function_of<ClientsAreListening>(module, "UiaClientsAreListening");
    return found;
  }();
  return offered;
}

bool UiaNotifications::reach_readers() const {
  return raise_notification_event_ != nullptr && host_provider_from_hwnd_ != nullptr &&
         clients_are_listening_ != nullptr && clients_are_listening_() != FALSE;
}

bool UiaNotifications::raise(HWND control, std::wstring_view text) const {
  if (raise_notification_event_ == nullptr || host_provider_from_hwnd_ == nullptr) {
    return false;
  }
  // The control's own element, as the system serves it for the window.
  IRawElementProviderSimple *provider = nullptr;
  if (FAILED(host_provider_from_hwnd_(control, &provider)) || provider == nullptr) {
    return false;
  }
  const SystemString display(text);
  const SystemString activity(activity_id);
  const HRESULT raised = raise_notification_event_(
      provider, action_completed, important_most_recent, display.get(), activity.get());
  provider->Release();
  return SUCCEEDED(raised);
}

} // namespace tremvik::win32
