// The directory of a Windows .ico file: one entry for each image it holds.
#pragma once

#include "little_endian.h"

namespace tremvik::test {

struct IconDirectoryEntry {
  unsigned width;
  unsigned height;
  unsigned colour_count; // 0 when the palette has 256 entries or there is none
  unsigned planes;
  unsigned bit_count;
  std::uint32_t bytes;
  std::uint32_t offset;
};

// The entries in file order, which is also the order in which image readers
// see the images.
inline std::vector<IconDirectoryEntry> read_icon_directory(const Bytes &ico) {
  const unsigned count = u16(ico, 4);
  std::vector<IconDirectoryEntry> entries;
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t at = 6 + 16 * i;
    // A width or height byte of 0 means 256.
    const auto side = [](unsigned b) { return b == 0 ? 256u : b; };
    entries.push_back({side(u8(ico, at)), side(u8(ico, at + 1)), u8(ico, at + 2), u16(ico, at + 4),
                       u16(ico, at + 6), u32(ico, at + 8), u32(ico, at + 12)});
  }
  return entries;
}

} // namespace tremvik::test
