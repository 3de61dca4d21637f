/*
 * Turns the system's colours into a scheme and keeps two solid brushes that match it. Construction
 * and refresh both pass a state through scheme_for and then make the brushes; the painting methods
 * lend these out, so callers must not delete them.
 */
#include "window/win32/scheme_colours.h"

namespace tremvik::win32 {

namespace {

// COLORREF holds red in its lowest byte: 0x00C08040 gives red 0x40, green 0x80, blue 0xC0.
Rgb system_colour(int element) {
  const COLORREF colour = GetSysColor(element);
  return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

} // namespace

SystemState system_state() {
  HIGHCONTRASTW high_contrast{};
  high_contrast.cbSize = sizeof high_contrast;
  // A failed query counts as High Contrast off.
  const bool asked = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof high_contrast,
                                           &high_contrast, 0) != FALSE &&
                     (high_contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
  return {asked,
          {system_colour(COLOR_BTNFACE), system_colour(COLOR_BTNTEXT), system_colour(COLOR_WINDOW),
           system_colour(COLOR_WINDOWTEXT), system_colour(COLOR_HIGHLIGHT),
           system_colour(COLOR_HIGHLIGHTTEXT), system_colour(COLOR_GRAYTEXT)}};
}

COLORREF colour_ref(Rgb colour) {
  return RGB(colour.red, colour.green, colour.blue);
}

SchemeColours::SchemeColours(const SystemState &state) {
  refresh(state);
}

SchemeColours::~SchemeColours() {
  release();
}

void SchemeColours::refresh(const SystemState &state) {
  // Frees the old brushes before their handles are overwritten; one lent out earlier is invalid
  // from here on.
  release();
  scheme_ = scheme_for(state.colours, state.high_contrast);
  window_brush_ = CreateSolidBrush(colour_ref(scheme_.window));
  box_brush_ = CreateSolidBrush(colour_ref(scheme_.box));
}

void SchemeColours::release() {
  for (HBRUSH brush : {window_brush_, box_brush_}) {
    if (brush != nullptr) {
      DeleteObject(brush);
    }
  }
  // Null again, so a second release deletes nothing twice.
  window_brush_ = nullptr;
  box_brush_ = nullptr;
}

HBRUSH SchemeColours::label(HDC dc, bool heading) const {
  SetTextColor(dc, colour_ref(heading ? scheme_.heading_text : scheme_.label_text));
  SetBkMode(dc, TRANSPARENT);
  return window_brush_;
}

HBRUSH SchemeColours::box(HDC dc) const {
  SetTextColor(dc, colour_ref(scheme_.box_text));
  // Text is drawn on this background colour, so it matches the brush.
  SetBkColor(dc, colour_ref(scheme_.box));
  return box_brush_;
}

void SchemeColours::erase(HWND window, HDC dc) const {
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, window_brush_);
}

} // namespace tremvik::win32
