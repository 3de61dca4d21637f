#pragma once

// The Song face in the few pixel heights the control table asks for, made
// once per resolution and shared by every control of that height.

#include <windows.h>

#include <map>

namespace tremvik::win32 {

class SongFonts final {
public:
  explicit SongFonts(int dpi) : dpi_(dpi) {}
  SongFonts(const SongFonts &) = delete;
  SongFonts &operator=(const SongFonts &) = delete;
  ~SongFonts();

  // "宋体" with the GB2312 character set, regular, whose characters are
  // `pixels` high at 96 dpi, scaled to this set's resolution.
  HFONT at(int pixels);

private:
  int dpi_;
  std::map<int, HFONT> fonts_;
};

} // namespace tremvik::win32
