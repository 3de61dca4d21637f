#pragma once

// The layout is measured in twips, 1440 to the inch; at 96 dots per inch that
// is 15 twips to a device-independent pixel. Qt scales those pixels on HiDPI
// screens, so the window keeps its physical size there.

namespace tremvik {

inline constexpr int twips_per_pixel = 15;

// Rounds to the nearest pixel: 7770 -> 518, 800 -> 53, 1600 -> 107.
constexpr int twips_to_pixels(int twips) {
  return (2 * twips + twips_per_pixel) / (2 * twips_per_pixel);
}

} // namespace tremvik
