#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "window/win32/accessible_names.h"
#include "window/win32/uia_notifications.h"

namespace tremvik::win32 {

// How a text reached the screen readers.
enum class Route {
  // UI Automation's notification event from the focused control.
  Notification,
  // EVENT_OBJECT_DESCRIPTIONCHANGE of the focused control, whose new
  // description is the text.
  DescriptionChange,
};

struct Announcement {
  Route route;
  HWND control;
  std::string text; // UTF-8
};

// Tells a screen reader a short text without moving the focus, on every
// Windows from 7 on. The focused control takes the text as its accessible
// description until the focus leaves it, so a reader asked again about the
// control says it once more. How the news goes out depends on the system:
// where UI Automation has its notification event (Windows 10 1709 and later)
// and a client of UI Automation listens, the text is raised as a
// notification from the control, which Narrator, NVDA and JAWS speak, and
// the description changes without an event, so nothing is said twice;
// elsewhere (Windows 7 and 8, Windows 10 before 1709, no client of UI
// Automation) the description change is announced, which a reader of MSAA
// speaks for the object it is on. The control gets its own description back
// only once the system has told of the new focus: a reader then takes that
// change for an object it has left, and says nothing.
class FocusAnnouncer final {
public:
  FocusAnnouncer(AccessibleNames &names, UiaNotifications notifications)
      : names_(names), notifications_(notifications) {}
  FocusAnnouncer(const FocusAnnouncer &) = delete;
  FocusAnnouncer &operator=(const FocusAnnouncer &) = delete;

  // `focus` is the focused control of the window, `own_description` the
  // description it has of its own (empty for none).
  void announce(HWND focus, std::string_view own_description, std::string_view utf8_text);

  // Gives the holder its own description back if `focus` is another
  // control. Called once the system has told of the new focus: from a
  // message posted when the holder lost the focus, not while it loses it.
  void focus_moved(HWND focus);

  // The control that holds the text as its description, if any.
  HWND holder() const { return holder_; }
  const std::optional<Announcement> &last() const { return last_; }

private:
  void give_back();

  AccessibleNames &names_;
  UiaNotifications notifications_;
  HWND holder_ = nullptr;
  std::string own_description_;
  std::optional<Announcement> last_;
};

} // namespace tremvik::win32
