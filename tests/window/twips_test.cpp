// Twips to pixels at the resolutions people run: the window and the sizes
// that fall on a half pixel, where the rounding shows.

#include <gtest/gtest.h>

#include "window/control_table.h"
#include "window/twips.h"

namespace tremvik {
namespace {

struct TwipsCase {
  int twips;
  int dpi;
  int pixels;
};

class TwipsToPixels : public testing::TestWithParam<TwipsCase> {};

TEST_P(TwipsToPixels, RoundsToTheNearestPixel) {
  const TwipsCase &c = GetParam();
  EXPECT_EQ(twips_to_pixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
}

INSTANTIATE_TEST_SUITE_P(
    Resolutions, TwipsToPixels,
    testing::Values(
        // 96 dpi, 15 twips to the pixel
        TwipsCase{7770, 96, 518}, TwipsCase{3735, 96, 249}, TwipsCase{800, 96, 53},
        TwipsCase{1600, 96, 107}, TwipsCase{430, 96, 29}, TwipsCase{7, 96, 0}, TwipsCase{8, 96, 1},
        // 120 dpi (125 %), 12 twips to the pixel
        TwipsCase{7770, 120, 648}, TwipsCase{3735, 120, 311}, TwipsCase{6, 120, 1},
        // 144 dpi (150 %), 10 twips to the pixel; 373.5 rounds up
        TwipsCase{7770, 144, 777}, TwipsCase{3735, 144, 374}, TwipsCase{800, 144, 80},
        TwipsCase{435, 144, 44}, TwipsCase{4, 144, 0}, TwipsCase{5, 144, 1},
        // 192 dpi (200 %), 7.5 twips to the pixel
        TwipsCase{7770, 192, 1036}, TwipsCase{3735, 192, 498}, TwipsCase{1600, 192, 213},
        // 288 dpi (300 %) and the largest control: no overflow on the way
        TwipsCase{3735, 288, 747}, TwipsCase{window_width_twips, 480, 2590}));

struct FontCase {
  int pixels;
  int dpi;
  int scaled;
};

class ScalePixels : public testing::TestWithParam<FontCase> {};

TEST_P(ScalePixels, RoundsToTheNearestPixel) {
  const FontCase &c = GetParam();
  EXPECT_EQ(scale_pixels(c.pixels, c.dpi), c.scaled) << c.pixels << " px at " << c.dpi;
}

INSTANTIATE_TEST_SUITE_P(
    FontHeights, ScalePixels,
    testing::Values(FontCase{pixels_12pt, 96, 16}, FontCase{pixels_12pt, 144, 24},
                    FontCase{pixels_15_75pt, 144, 32}, FontCase{pixels_21_75pt, 144, 44},
                    FontCase{window_font_pixels, 144, 18}, FontCase{pixels_21_75pt, 192, 58},
                    FontCase{pixels_15_75pt, 120, 26}, FontCase{pixels_12pt, 120, 20}));

} // namespace
} // namespace tremvik
