#pragma once

#include <windows.h>

#include "window/scheme.h"

namespace tremvik::win32 {

// What the system says of its colours: whether the user has asked for High
// Contrast, and the colours of its elements.
struct SystemState {
  bool high_contrast = false;
  SystemColours colours{};
};

// SPI_GETHIGHCONTRAST and GetSysColor now. A dialog's face is
// COLOR_BTNFACE with COLOR_BTNTEXT, a field COLOR_WINDOW with
// COLOR_WINDOWTEXT.
SystemState system_state();

COLORREF colour_ref(Rgb colour);

// The window's colours for a system state, with the brushes its backgrounds
// are painted with, for the window's WM_ERASEBKGND and WM_CTLCOLOR* answers.
// Selected text in a box is the system's to draw: an edit control draws it
// in COLOR_HIGHLIGHT and COLOR_HIGHLIGHTTEXT whatever its parent says.
class SchemeColours {
public:
  explicit SchemeColours(const SystemState &state = system_state());
  SchemeColours(const SchemeColours &) = delete;
  SchemeColours &operator=(const SchemeColours &) = delete;
  ~SchemeColours();

  // After WM_SYSCOLORCHANGE or a WM_SETTINGCHANGE (High Contrast switched
  // on or off); the window then repaints.
  void refresh(const SystemState &state = system_state());

  const Scheme &scheme() const { return scheme_; }
  HBRUSH window_brush() const { return window_brush_; }
  HBRUSH box_brush() const { return box_brush_; }

  // Sets up a label's text drawing (transparent, so the window shows
  // through) and gives the brush of its background.
  HBRUSH label(HDC dc, bool heading) const;
  HBRUSH box(HDC dc) const;
  // Fills the window's client area with the window's colour.
  void erase(HWND window, HDC dc) const;

private:
  void release();

  Scheme scheme_{};
  HBRUSH window_brush_ = nullptr;
  HBRUSH box_brush_ = nullptr;
};

} // namespace tremvik::win32
