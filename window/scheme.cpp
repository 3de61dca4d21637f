/*
 * Turns the desktop's colours into the ten the window is drawn in, by measuring WCAG contrast.
 * scheme_for_setting tests the palette, puts black on white in its place when only the setting
 * asks for high contrast, and leaves scheme_for to fill the Scheme. Nothing is stored: each
 * function works from its arguments and fixed constants.
 */
#include "window/scheme.h"

#include <algorithm>
#include <cmath>

namespace tremvik {

namespace {

double linear(int channel) {
  const double value = channel / 255.0;
  // Channels up to 10 (10/255 = 0.0392) take the straight segment, 11 (0.0431) and above the power
  // curve.
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

constexpr double high_contrast_ratio = 19.0;

constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};

// The system's text colour on its face, where it stands out; otherwise black
// or white, whichever stands out more.
Rgb frame_on(const SystemColours &system) {
  if (contrast_ratio(system.face_text, system.face) >= visible_frame_contrast) {
    return system.face_text;
  }
  // The two ratios multiply to 21, so the larger is at least 4.58 and passes the frame's 3 : 1 on
  // any face.
  return contrast_ratio(black, system.face) >= contrast_ratio(white, system.face) ? black : white;
}

} // namespace

double relative_luminance(Rgb colour) {
  return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

double contrast_ratio(Rgb first, Rgb second) {
  const double a = relative_luminance(first);
  const double b = relative_luminance(second);
  // The lighter colour goes on top, so argument order does not matter; 0.05 keeps black from
  // dividing by zero: white on black is 1.05 / 0.05 = 21.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb focus_ring_colour(Rgb control_background) {
  return contrast_ratio(focus_ring_on_light, control_background) >=
                 contrast_ratio(focus_ring_on_dark, control_background)
             ? focus_ring_on_light
             : focus_ring_on_dark;
}

bool looks_high_contrast(const SystemColours &system) {
  return contrast_ratio(system.face, system.face_text) >= high_contrast_ratio &&
         contrast_ratio(system.field, system.field_text) >= high_contrast_ratio;
}

Scheme scheme_for(const SystemColours &system, bool high_contrast) {
  if (high_contrast) {
    // Both lists here are positional and must follow the order of Scheme's fields: two swapped
    // colours would still compile.
    return {system.face,          system.face_text, system.face_text,      system.field,
            system.field_text,    system.selection, system.selection_text, system.disabled_text,
            system.disabled_text, frame_on(system)};
  }
  // Selected text is drawn on the selection's own colour, not on the fixed
  // backgrounds, so the desktop's pair serves wherever it reads.
  const bool selection_reads =
      contrast_ratio(system.selection, system.selection_text) >= readable_selection_contrast;
  return {window_colour,
          fixed_text_colour,
          heading_colour,
          box_colour,
          fixed_text_colour,
          selection_reads ? system.selection : fixed_selection_colour,
          selection_reads ? system.selection_text : fixed_selection_text_colour,
          fixed_grey_text_colour,
          fixed_grey_text_colour,
          fixed_frame_colour};
}

SystemColours high_contrast_colours(const SystemColours &system) {
  if (looks_high_contrast(system)) {
    return system;
  }
  return {white,
          black,
          white,
          black,
          fixed_selection_colour,
          fixed_selection_text_colour,
          fixed_grey_text_colour};
}

Scheme scheme_for_setting(const SystemColours &system, bool setting_asks_high_contrast) {
  if (looks_high_contrast(system)) {
    return scheme_for(system, true);
  }
  // The palette has failed the test above, so high_contrast_colours gives its black on white here.
  return setting_asks_high_contrast ? scheme_for(high_contrast_colours(system), true)
                                    : scheme_for(system, false);
}

} // namespace tremvik
