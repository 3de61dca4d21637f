#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tremvik {

// One image of the application icon: a square of `side` pixels, row by row,
// each 0xAARRGGBB with straight (not premultiplied) alpha.
struct IconImage {
  int side;
  std::span<const std::uint32_t> pixels;
};

// The icon's 16, 32 and 48 px images, decoded from assets/tremvik-*.png when
// the program is built.
extern const std::array<IconImage, 3> icon_images;

} // namespace tremvik
