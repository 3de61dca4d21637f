#pragma once

// The layout is measured in twips, 1440 to the inch; at 96 dots per inch that
// is 15 twips to a device-independent pixel. Qt scales those pixels on HiDPI
// screens itself, so the Qt face converts at 96 dots per inch; the Win32 face
// lays the window out in device pixels at the window's own dots per inch.

namespace tremvik {

inline constexpr int twips_per_inch = 1440;
inline constexpr int standard_dpi = 96;
inline constexpr int twips_per_pixel = twips_per_inch / standard_dpi;

// Rounds to the nearest pixel, a half up: at 96 dpi 7770 -> 518, 800 -> 53,
// 1600 -> 107; at 144 dpi 7770 -> 777, 3735 -> 374 (373.5); at 192 dpi
// 3735 -> 498. Each size is converted from its own twips, so a box keeps its
// proportions and no error adds up across the window.
constexpr int twips_to_pixels(int twips, int dpi) {
  return (2 * twips * dpi + twips_per_inch) / (2 * twips_per_inch);
}

constexpr int twips_to_pixels(int twips) {
  return twips_to_pixels(twips, standard_dpi);
}

// A pixel size meant for 96 dpi (the fonts' heights) at another resolution,
// rounded the same way: 16 -> 24 and 21 -> 32 (31.5) at 144 dpi, 29 -> 58 at
// 192 dpi.
constexpr int scale_pixels(int pixels, int dpi) {
  return (2 * pixels * dpi + standard_dpi) / (2 * standard_dpi);
}

} // namespace tremvik
