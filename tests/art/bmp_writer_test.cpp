#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "resources/art/toolkit/bmp.h"
#include "resources/art/toolkit/canvas.h"
#include "tests/art/bmp_file.h"

using art::Rgb8;

namespace {

// A picture with every kind of pixel the art produces: pure black (not
// drawn), near-black and visible black, and shaded bands of a grey and four
// hues, together far more than 256 colours, so that quantising has to merge
// some, as it does with shaded faces and bezels. The top row is red, the
// bottom row blue, to catch a flipped picture.
std::vector<Rgb8> TestPicture(int w, int h) {
  static constexpr Rgb8 kHues[] = {
      {240, 240, 236}, {245, 133, 26}, {46, 204, 77}, {82, 148, 245}, {220, 34, 26}};
  std::vector<Rgb8> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Rgb8 hue = kHues[(y / 3) % 5];
      const double shade = 0.15 + 0.85 * x / std::max(1, w - 1);
      Rgb8 c = {static_cast<uint8_t>(hue.r * shade), static_cast<uint8_t>(hue.g * shade),
                static_cast<uint8_t>(hue.b * shade)};
      if ((x + y) % 5 == 0) c = {0, 0, 0};
      if ((x + y) % 7 == 1) c = {1, 1, 1};
      if ((x + y) % 11 == 2) c = {8, 8, 8};
      if (y == 0) c = {250, 20, 20};
      if (y == h - 1 && h > 1) c = {20, 20, 250};
      pixels[static_cast<size_t>(y) * w + x] = c;
    }
  }
  return pixels;
}

int Distance(Rgb8 a, Rgb8 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace

TEST(BmpWriter, EightBitRoundTripKeepsHeaderPaletteSizeAndPureBlack) {
  struct Size {
    int w, h;
  };
  // Widths that need no padding and widths that need 1 to 3 bytes of it.
  for (Size size : {Size{1, 1}, Size{13, 7}, Size{16, 16}, Size{155, 153}, Size{300, 3}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    const std::vector<Rgb8> input = TestPicture(size.w, size.h);
    const std::vector<uint8_t> file = art::EncodeBmp8(art::Quantise(input, size.w, size.h));

    const art_test::BmpHeader header = art_test::ReadHeader(file);
    EXPECT_TRUE(header.magic_ok);
    EXPECT_EQ(header.file_size, file.size());
    EXPECT_EQ(header.pixel_offset, 14u + 40u + 256u * 4u);
    EXPECT_EQ(header.info_size, 40u);
    EXPECT_EQ(header.width, size.w);
    EXPECT_EQ(header.height, size.h);
    EXPECT_EQ(header.planes, 1);
    EXPECT_EQ(header.bits, 8);
    EXPECT_EQ(header.compression, 0u);
    ASSERT_EQ(header.colours_used, 256u);
    ASSERT_EQ(header.palette.size(), 256u);
    EXPECT_EQ(header.palette[0], (Rgb8{0, 0, 0}));
    for (size_t i = 1; i < header.palette.size(); ++i) {
      EXPECT_NE(header.palette[i], (Rgb8{0, 0, 0})) << "palette entry " << i;
    }

    const art_test::Decoded decoded = art_test::Decode(file);
    ASSERT_EQ(decoded.width, size.w);
    ASSERT_EQ(decoded.height, size.h);
    for (size_t i = 0; i < input.size(); ++i) {
      const bool was_black = input[i] == Rgb8{0, 0, 0};
      const bool is_black = decoded.pixels[i] == Rgb8{0, 0, 0};
      ASSERT_EQ(was_black, is_black) << "pixel " << i;
      EXPECT_LE(Distance(input[i], decoded.pixels[i]), 12) << "pixel " << i;
    }
    EXPECT_EQ(decoded.pixels.front(), input.front()) << "top row must stay on top";
  }
}

TEST(BmpWriter, TwentyFourBitRoundTripIsExact) {
  const std::vector<Rgb8> input = TestPicture(19, 19);
  const std::vector<uint8_t> file = art::EncodeBmp24(input, 19, 19);
  const art_test::BmpHeader header = art_test::ReadHeader(file);
  EXPECT_EQ(header.bits, 24);
  EXPECT_EQ(header.colours_used, 0u);
  EXPECT_EQ(header.pixel_offset, 54u);
  EXPECT_EQ(header.file_size, file.size());
  EXPECT_EQ(header.height, 19);
  const art_test::Decoded decoded = art_test::Decode(file);
  ASSERT_EQ(decoded.width, 19);
  ASSERT_EQ(decoded.height, 19);
  EXPECT_EQ(decoded.pixels, input);
}

TEST(BmpWriter, AllBlackPictureUsesOnlyEntryZero) {
  const art::IndexedImage image = art::Quantise(std::vector<Rgb8>(25, Rgb8{0, 0, 0}), 5, 5);
  EXPECT_TRUE(
      std::all_of(image.indices.begin(), image.indices.end(), [](uint8_t i) { return i == 0; }));
  EXPECT_EQ(image.palette[0], (Rgb8{0, 0, 0}));
  for (size_t i = 1; i < 256; ++i) EXPECT_NE(image.palette[i], (Rgb8{0, 0, 0}));
}

TEST(Canvas, UnpaintedIsPureBlackAndPaintedBlackStaysVisible) {
  art::Canvas canvas(10, 10);
  cairo_t* cr = canvas.cr();
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, 0, 0, 5, 10);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 5, 0, 5, 5);
  cairo_fill(cr);
  // A shape covering a pixel by a quarter leaves it undrawn; by three
  // quarters, drawn in the shape's own colour (no fading towards black).
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_rectangle(cr, 5, 9.75, 1, 0.25);
  cairo_rectangle(cr, 7, 9.25, 1, 0.75);
  cairo_fill(cr);
  const std::vector<Rgb8> pixels = canvas.VisiblePixels();
  auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 10 + x]; };
  EXPECT_EQ(at(7, 7), (Rgb8{0, 0, 0}));
  EXPECT_EQ(at(2, 2), art::kVisibleBlack);
  EXPECT_EQ(at(7, 2), (Rgb8{255, 255, 255}));
  EXPECT_EQ(at(5, 9), (Rgb8{0, 0, 0}));
  EXPECT_EQ(at(7, 9), (Rgb8{255, 0, 0}));
}
