// Reading the little-endian binary files of the icon and of the Windows
// resources: a whole file as bytes, and fixed-size fields at an offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace tremvik::test {

using Bytes = std::vector<unsigned char>;

inline Bytes read_file(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot open " + path.string());
  }
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Throws rather than reading past the end, so that a truncated or corrupt
// file fails the test instead of reading garbage.
inline std::uint32_t read_le(const Bytes &bytes, std::size_t offset, std::size_t width) {
  if (offset > bytes.size() || bytes.size() - offset < width) {
    throw std::out_of_range("field at " + std::to_string(offset) + " lies past the end");
  }
  std::uint32_t value = 0;
  for (std::size_t i = width; i-- > 0;) {
    value = (value << 8) | bytes[offset + i];
  }
  return value;
}

inline std::uint8_t u8(const Bytes &bytes, std::size_t offset) {
  return static_cast<std::uint8_t>(read_le(bytes, offset, 1));
}
inline std::uint16_t u16(const Bytes &bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(read_le(bytes, offset, 2));
}
inline std::uint32_t u32(const Bytes &bytes, std::size_t offset) {
  return read_le(bytes, offset, 4);
}

inline std::uint32_t u32_be(const Bytes &bytes, std::size_t offset) {
  return (std::uint32_t{u8(bytes, offset)} << 24) | (std::uint32_t{u8(bytes, offset + 1)} << 16) |
         (std::uint32_t{u8(bytes, offset + 2)} << 8) | u8(bytes, offset + 3);
}

} // namespace tremvik::test
