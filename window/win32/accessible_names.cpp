/*
 * Sets names, descriptions and roles on windows through the annotation service, and lists each
 * window it annotates so that all can be cleared together. The constructor asks COM for the
 * service; if that fails, the pointer stays null and the public calls return without effect.
 * Naming, describing and giving a role all record their window through remember(), and clear()
 * walks that list.
 */
#include "window/win32/accessible_names.h"

#include <algorithm>

#include "window/win32/utf16.h"

namespace tremvik::win32 {

namespace {

// The client area of the control itself, not one of its children.
constexpr DWORD self = CHILDID_SELF;

// The annotation service's class; MinGW's import libraries lack its GUID.
constexpr CLSID annotation_service{
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};

} // namespace

AccessibleNames::AccessibleNames() {
  void *services = nullptr;
  if (SUCCEEDED(CoCreateInstance(annotation_service, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IAccPropServices, &services))) {
    services_ = static_cast<IAccPropServices *>(services);
  }
}

// clear() goes first, as it still needs the service that Release() gives up; after an earlier
// clear() the list is empty and nothing is cleared twice.
AccessibleNames::~AccessibleNames() {
  clear();
  if (services_ != nullptr) {
    services_->Release();
  }
}

void AccessibleNames::clear() {
  if (services_ == nullptr) {
    return;
  }
  // All three go for each window, whichever were set, so the list need not say which.
  const MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, PROPID_ACC_ROLE};
  for (HWND control : named_) {
    services_->ClearHwndProps(control, OBJID_CLIENT, self, properties, 3);
  }
  named_.clear();
}

void AccessibleNames::name(HWND control, std::string_view utf8_name,
                           std::string_view utf8_description) {
  if (services_ == nullptr) {
    return;
  }
  const std::wstring name = to_utf16(utf8_name);
  // A control whose name could not be set gets no description either.
  if (FAILED(
          services_->SetHwndPropStr(control, OBJID_CLIENT, self, PROPID_ACC_NAME, name.c_str()))) {
    return;
  }
  remember(control);
  if (!utf8_description.empty()) {
    describe(control, utf8_description);
  }
}

void AccessibleNames::describe(HWND control, std::string_view utf8_description) {
  if (services_ == nullptr) {
    return;
  }
  remember(control);
  if (utf8_description.empty()) {
    const MSAAPROPID description = PROPID_ACC_DESCRIPTION;
    services_->ClearHwndProps(control, OBJID_CLIENT, self, &description, 1);
    return;
  }
  const std::wstring description = to_utf16(utf8_description);
  services_->SetHwndPropStr(control, OBJID_CLIENT, self, PROPID_ACC_DESCRIPTION,
                            description.c_str());
}

void AccessibleNames::give_role(HWND window, long msaa_role) {
  if (services_ == nullptr) {
    return;
  }
  VARIANT role{};
  role.vt = VT_I4;
  role.lVal = msaa_role;
  if (SUCCEEDED(services_->SetHwndProp(window, OBJID_CLIENT, self, PROPID_ACC_ROLE, role))) {
    remember(window);
  }
}

// A control named and then described is listed once, so clear() visits it once.
void AccessibleNames::remember(HWND control) {
  if (std::find(named_.begin(), named_.end(), control) == named_.end()) {
    named_.push_back(control);
  }
}

} // namespace tremvik::win32
