/*
 * Works out the window's palette and the contrast tests behind it. Channels become linear light,
 * then a luminance, and two luminances a ratio. That ratio both recognises a high-contrast desktop
 * and decides whether the desktop's selection colours are kept.
 */
#include "window/scheme.h"

#include <algorithm>
#include <cmath>

namespace tremvik {

namespace {

double linear(int channel) {
  const double value = channel / 255.0;
  // Undoes sRGB's gamma: a straight line near black, a power curve above.
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

constexpr double high_contrast_ratio = 19.0;

} // namespace

double relative_luminance(Rgb colour) {
  return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

double contrast_ratio(Rgb first, Rgb second) {
  const double a = relative_luminance(first);
  const double b = relative_luminance(second);
  // Lighter over darker, so the arguments' order does not matter; white and black give 1.05 / 0.05
  // = 21.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool looks_high_contrast(const SystemColours &system) {
  return contrast_ratio(system.face, system.face_text) >= high_contrast_ratio &&
         contrast_ratio(system.field, system.field_text) >= high_contrast_ratio;
}

Scheme scheme_for(const SystemColours &system, bool high_contrast) {
  if (high_contrast) {
    // Filled by position: the values must follow the order of Scheme's fields, here and below.
    return {system.face,           system.face_text,     system.face_text,
            system.field,          system.field_text,    system.selection,
            system.selection_text, system.disabled_text, system.disabled_text};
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
          fixed_grey_text_colour};
}

} // namespace tremvik
