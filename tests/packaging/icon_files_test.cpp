// The committed icon files: the Windows icon holds exactly the nine images the
// executable shows (48, 32 and 16 px, each in 16 colours, 256 colours and
// 32-bit colour) as complete bitmaps, and the PNGs that the window and the
// desktop use have their sizes and an alpha channel.
#include "icon_directory.h"

#include <gtest/gtest.h>

#include <compare>
#include <set>

namespace {

using namespace tremvik::test;

const std::filesystem::path assets_dir{TREMVIK_ASSETS_DIR};

struct Image {
  unsigned size;
  unsigned bits;
  auto operator<=>(const Image &) const = default;
};

void PrintTo(const Image &image, std::ostream *os) {
  *os << image.size << " px at " << image.bits << " bits";
}

class WindowsIcon : public ::testing::Test {
protected:
  Bytes ico = read_file(assets_dir / "tremvik.ico");
};

TEST_F(WindowsIcon, DirectoryHoldsExactlyTheNineImages) {
  ASSERT_EQ(u16(ico, 0), 0u) << "reserved";
  ASSERT_EQ(u16(ico, 2), 1u) << "1 marks an icon, 2 a cursor";

  std::multiset<Image> found;
  for (const IconDirectoryEntry &entry : read_icon_directory(ico)) {
    EXPECT_EQ(entry.width, entry.height);
    found.insert({entry.width, entry.bit_count});
  }
  const std::multiset<Image> expected{{48, 4},  {48, 8}, {48, 32}, {32, 4}, {32, 8},
                                      {32, 32}, {16, 4}, {16, 8},  {16, 32}};
  EXPECT_EQ(found, expected);
}

// Each image must be a bitmap (not a stored PNG, which older Windows cannot
// show) of the depth its directory entry claims, with its palette, colour
// pixels and transparency mask all inside the bytes the entry gives it.
TEST_F(WindowsIcon, EachImageIsACompleteBitmapOfItsDepth) {
  for (const IconDirectoryEntry &entry : read_icon_directory(ico)) {
    SCOPED_TRACE(::testing::PrintToString(Image{entry.width, entry.bit_count}));
    ASSERT_LE(std::size_t{entry.offset} + entry.bytes, ico.size());

    const std::size_t at = entry.offset;
    ASSERT_EQ(u32(ico, at), 40u) << "a BITMAPINFOHEADER";
    EXPECT_EQ(u32(ico, at + 4), entry.width);
    EXPECT_EQ(u32(ico, at + 8), 2 * entry.height) << "colour pixels and mask";
    EXPECT_EQ(u16(ico, at + 12), 1u) << "planes";
    EXPECT_EQ(u16(ico, at + 14), entry.bit_count);
    EXPECT_EQ(entry.planes, 1u);
    EXPECT_EQ(entry.colour_count, entry.bit_count == 4 ? 16u : 0u);

    // Up to 8 bits a pixel the colours come from a palette, of as many entries
    // as the header says or else all the depth allows; above that there is none.
    std::uint32_t palette = 0;
    if (entry.bit_count <= 8) {
      const std::uint32_t full = 1u << entry.bit_count;
      const std::uint32_t colours_used = u32(ico, at + 32);
      palette = colours_used != 0 ? colours_used : full;
      EXPECT_LE(palette, full);
    }
    const auto row_bytes = [](unsigned pixels, unsigned bits) {
      return (pixels * bits + 31) / 32 * 4;
    };
    const std::size_t expected_bytes = 40 + 4 * palette +
                                       row_bytes(entry.width, entry.bit_count) * entry.height +
                                       row_bytes(entry.width, 1) * entry.height;
    EXPECT_EQ(entry.bytes, expected_bytes);
  }
}

class IconPng : public ::testing::TestWithParam<unsigned> {};

TEST_P(IconPng, IsSquareOfItsSizeWithAlpha) {
  const unsigned size = GetParam();
  const Bytes png = read_file(assets_dir / ("tremvik-" + std::to_string(size) + ".png"));
  const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  ASSERT_GE(png.size(), 33u);
  ASSERT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
  ASSERT_EQ(u32_be(png, 12), u32_be(Bytes{'I', 'H', 'D', 'R'}, 0));
  EXPECT_EQ(u32_be(png, 16), size) << "width";
  EXPECT_EQ(u32_be(png, 20), size) << "height";
  EXPECT_EQ(u8(png, 24), 8u) << "bits a channel";
  EXPECT_EQ(u8(png, 25), 6u) << "colour type 6: RGB with alpha";
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconPng, ::testing::Values(16u, 32u, 48u));

} // namespace
