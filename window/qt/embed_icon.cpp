// Build tool: decodes the icon's PNGs and writes their pixels as a C++ source
// that defines tremvik::icon_images (icon_images.h), so the program sets its
// window icon without reading an image file at start.
//
//   embed_icon OUTPUT.cpp IMAGE.png...

#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <fstream>
#include <vector>

int main(int argc, char *argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: embed_icon OUTPUT.cpp IMAGE.png...\n");
    return 2;
  }
  std::ofstream out(argv[1]);
  out << "// Written by embed_icon from the icon's PNGs at build time.\n"
         "#include \"window/qt/icon_images.h\"\n\n"
         "namespace tremvik {\n\nnamespace {\n";
  std::vector<int> sides;
  for (int i = 2; i < argc; ++i) {
    QImageReader reader(QString::fromLocal8Bit(argv[i]), "png");
    reader.setAutoDetectImageFormat(false);
    // The format Qt's PNG reader gives the program for these images.
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull() || image.width() != image.height()) {
      std::fprintf(stderr, "embed_icon: %s is not a square PNG\n", argv[i]);
      return 1;
    }
    out << "\nconstexpr std::uint32_t pixels_" << sides.size() << "[] = {";
    for (int y = 0; y < image.height(); ++y) {
      out << "\n   ";
      for (int x = 0; x < image.width(); ++x) {
        char word[16];
        std::snprintf(word, sizeof word, " 0x%08x,", static_cast<unsigned>(image.pixel(x, y)));
        out << word;
      }
    }
    out << "\n};\n";
    sides.push_back(image.width());
  }
  out << "\n} // namespace\n\nconst std::array<IconImage, " << sides.size() << "> icon_images{{\n";
  for (std::size_t i = 0; i < sides.size(); ++i) {
    out << "    {" << sides[i] << ", pixels_" << i << "},\n";
  }
  out << "}};\n\n} // namespace tremvik\n";
  out.close();
  return out ? 0 : 1;
}
