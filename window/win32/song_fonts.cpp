#include "window/win32/song_fonts.h"

#include "window/twips.h"
#include "window/win32/utf16.h"
#include "window/window_look.h"

namespace tremvik::win32 {

namespace {

// SimSun under its Chinese name, the first of the Song faces: every Windows
// has it.
constexpr std::string_view song_face = song_families.front();

HFONT create_song_font(int height) {
  const std::wstring face = to_utf16(song_face);
  // A negative height asks for the character height, not the cell: the size
  // a designer means by "16 pixels".
  return CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

} // namespace

SongFonts::~SongFonts() {
  for (const auto &[pixels, font] : fonts_) {
    DeleteObject(font);
  }
}

HFONT SongFonts::at(int pixels) {
  auto [place, inserted] = fonts_.try_emplace(pixels, nullptr);
  if (inserted) {
    place->second = create_song_font(scale_pixels(pixels, dpi_));
  }
  return place->second;
}

} // namespace tremvik::win32
