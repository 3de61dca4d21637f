#pragma once

// The names a screen reader says for the boxes, and the descriptions it adds
// after them (what goes into a box, a result's unit). Left alone, Windows names an
// edit control after the label before it in z-order, which here would be
// whatever label happens to lie there; so each box is named explicitly, by
// Dynamic Annotation, which both Microsoft Active Accessibility and UI
// Automation clients read. Buttons and labels say their own texts, or the
// words a label is heard by. The window says it is a dialog, by the same
// means.

#include <windows.h>

#include <oleacc.h>

#include <string_view>
#include <vector>

namespace tremvik::win32 {

class AccessibleNames final {
public:
  // Needs COM on this thread; without it (or without the service) the boxes
  // keep the names Windows gives them.
  AccessibleNames();
  AccessibleNames(const AccessibleNames &) = delete;
  AccessibleNames &operator=(const AccessibleNames &) = delete;
  // Whatever clear() has not taken away yet.
  ~AccessibleNames();

  // Takes the names and descriptions away again, as the service asks, while
  // the controls still exist: the service finds them by their windows.
  void clear();

  // An empty description is left out.
  void name(HWND control, std::string_view utf8_name, std::string_view utf8_description);
  // Replaces the description of any control; an empty one takes ours away,
  // so the control says what Windows gives it.
  void describe(HWND control, std::string_view utf8_description);
  // The role a reader says for a window (a ROLE_SYSTEM_ value), in place of
  // the one Windows gives a window of its class: a window of a class of our
  // own is a "client".
  void give_role(HWND window, long msaa_role);

private:
  void remember(HWND control);

  IAccPropServices *services_ = nullptr;
  std::vector<HWND> named_;
};

} // namespace tremvik::win32
