#include "window/win32/focus_announcer.h"

#include "window/win32/utf16.h"

namespace tremvik::win32 {

namespace {

void tell_description_changed(HWND control) {
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace

void FocusAnnouncer::announce(HWND focus, std::string_view own_description,
                              std::string_view utf8_text) {
  if (focus != holder_) {
    give_back();
    holder_ = focus;
    own_description_ = own_description;
  }
  names_.describe(focus, utf8_text);
  Route route = Route::Notification;
  if (!notifications_.reach_readers() || !notifications_.raise(focus, to_utf16(utf8_text))) {
    route = Route::DescriptionChange;
    // Told even when the text is the one the control holds already: the
    // same results again are news all the same.
    tell_description_changed(focus);
  }
  last_ = Announcement{route, focus, std::string(utf8_text)};
}

void FocusAnnouncer::focus_moved(HWND focus) {
  if (holder_ != nullptr && focus != holder_) {
    give_back();
  }
}

void FocusAnnouncer::give_back() {
  if (holder_ == nullptr) {
    return;
  }
  names_.describe(holder_, own_description_);
  tell_description_changed(holder_);
  holder_ = nullptr;
}

} // namespace tremvik::win32
