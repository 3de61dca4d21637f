// The images inside the Windows icon against the PNGs rendered from the same
// master: the 32-bit images are those PNGs exactly, and the 16- and
// 256-colour images are faithful reductions of them. A .ico left stale after
// the artwork changed, or a colour reduction that lost the picture, fails.
// The browser's maskable icon stands on the window's colour.
#include "icon_directory.h"

#include <QImage>
#include <QImageReader>
#include <QString>
#include <gtest/gtest.h>

#include "window/window_look.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tremvik::test;

const std::filesystem::path assets_dir{TREMVIK_ASSETS_DIR};

QImage rendered_png(unsigned size) {
  const auto path = assets_dir / ("tremvik-" + std::to_string(size) + ".png");
  return QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_ARGB32);
}

// How far a reduced image strays from the full-colour one, over the pixels
// the full-colour image draws.
struct Deviation {
  int mask_mismatches = 0; // drawn where it should be clear, or clear where drawn
  double mean_error = 0;   // mean of the largest channel difference of each pixel
};

Deviation deviation(const QImage &reduced, const QImage &full) {
  Deviation d;
  long total = 0;
  int drawn = 0;
  for (int y = 0; y < full.height(); ++y) {
    for (int x = 0; x < full.width(); ++x) {
      const QRgb want = full.pixel(x, y);
      const QRgb got = reduced.pixel(x, y);
      const bool should_draw = qAlpha(want) >= 128;
      if (should_draw != (qAlpha(got) == 255) || (!should_draw && qAlpha(got) != 0)) {
        ++d.mask_mismatches;
      }
      if (should_draw) {
        ++drawn;
        total += std::max({std::abs(qRed(want) - qRed(got)), std::abs(qGreen(want) - qGreen(got)),
                           std::abs(qBlue(want) - qBlue(got))});
      }
    }
  }
  d.mean_error = drawn == 0 ? 0 : static_cast<double>(total) / drawn;
  return d;
}

// The largest difference of any channel at any pixel, compared premultiplied
// so that the colour of a fully clear pixel does not count.
int largest_difference(const QImage &a, const QImage &b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = qPremultiply(a.pixel(x, y));
      const QRgb q = qPremultiply(b.pixel(x, y));
      largest = std::max({largest, std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                          std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return largest;
}

struct IconImage {
  IconDirectoryEntry entry;
  QImage image;
  QImage png; // the rendered PNG of the same size
};

std::vector<IconImage> icon_images() {
  const auto ico_path = assets_dir / "tremvik.ico";
  const auto entries = read_icon_directory(read_file(ico_path));
  QImageReader reader(QString::fromStdString(ico_path.string()), "ico");
  if (reader.imageCount() != static_cast<int>(entries.size())) {
    throw std::runtime_error("the image reader and the directory disagree on the count");
  }
  std::vector<IconImage> images;
  for (int i = 0; i < reader.imageCount(); ++i) {
    if (!reader.jumpToImage(i)) {
      throw std::runtime_error("cannot reach image " + std::to_string(i));
    }
    QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
      throw std::runtime_error(reader.errorString().toStdString());
    }
    images.push_back({entries[i], std::move(image), rendered_png(entries[i].width)});
  }
  return images;
}

std::string describe(const IconDirectoryEntry &entry) {
  return std::to_string(entry.width) + " px at " + std::to_string(entry.bit_count) + " bits";
}

TEST(WindowsIconImages, FullColourImagesAreTheRenderedPngs) {
  for (const IconImage &icon : icon_images()) {
    if (icon.entry.bit_count != 32) {
      continue;
    }
    SCOPED_TRACE(describe(icon.entry));
    ASSERT_EQ(icon.image.size(), icon.png.size());
    // Edge pixels of low alpha may round by one on the way through the bitmap.
    EXPECT_LE(largest_difference(icon.image, icon.png), 1);
  }
}

// A palette image has only a one-bit mask and few colours: it must draw
// exactly the pixels the PNG draws at least half opaque, in colours close to
// the PNG's. Mean errors of the current reduction: under 6 at 16 colours, 0 at
// 256.
TEST(WindowsIconImages, PaletteImagesAreFaithfulReductions) {
  int palette_images = 0;
  for (const IconImage &icon : icon_images()) {
    if (icon.entry.bit_count == 32) {
      continue;
    }
    ++palette_images;
    SCOPED_TRACE(describe(icon.entry));
    ASSERT_EQ(icon.image.size(), icon.png.size());
    const Deviation d = deviation(icon.image, icon.png);
    EXPECT_EQ(d.mask_mismatches, 0);
    EXPECT_LT(d.mean_error, icon.entry.bit_count == 4 ? 8.0 : 1.0);
  }
  EXPECT_EQ(palette_images, 6);
}

// A phone's launcher cuts the maskable icon to its own shape: all it may
// show around the artwork is the window's colour, to the corners.
TEST(BrowserIcons, MaskableIconStandsOnTheWindowsColour) {
  const QImage icon =
      QImage(QString::fromStdString((assets_dir / "tremvik-maskable-512.png").string()))
          .convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(icon.size(), QSize(512, 512));
  const QRgb window =
      qRgb(tremvik::window_colour.red, tremvik::window_colour.green, tremvik::window_colour.blue);
  for (const QPoint at : {QPoint(0, 0), QPoint(511, 0), QPoint(0, 511), QPoint(511, 511),
                          QPoint(256, 10), QPoint(10, 256)}) {
    SCOPED_TRACE(std::to_string(at.x()) + ", " + std::to_string(at.y()));
    EXPECT_EQ(icon.pixel(at), window);
  }
}

} // namespace
