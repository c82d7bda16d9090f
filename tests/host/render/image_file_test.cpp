// Picture files: a PNG read back gives the surface's pixels exactly (alpha
// divided out and put back within a step), opaque pictures carry no alpha,
// a JPEG is a JPEG, file names choose the format, and the frames written on
// the writer's threads all arrive or the first failure is told.
#include "host/render/image_file.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/render/image_writer.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using host::render::ImageFormat;

// A surface of colour bands, a grey ramp and, with `alpha`, a band that
// fades to transparent.
cairo_surface_t* Sample(cairo_format_t format, bool alpha) {
  // The caller owns the surface and must destroy it. At 37 by 23 the red and green ramps below fit
  // a byte without wrapping: 36 * 7 = 252 and 22 * 11 = 242; blue needs the % 256, as 36 * 22 =
  // 792.
  cairo_surface_t* surface = cairo_image_surface_create(format, 37, 23);
  auto* words = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  // Cairo counts the stride in bytes; divided by 4 it counts pixels, so y * stride + x finds a
  // pixel even where rows are padded.
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) {
      uint32_t a = 255, r = uint32_t(x * 7), g = uint32_t(y * 11), b = uint32_t((x * y) % 256);
      // Rows 16 to 22 run from alpha 0 at x = 0 to 255 at x = 36, so both ends of the range are
      // tested.
      if (alpha && y > 15) a = uint32_t(x * 255 / 36);
      // Cairo keeps colours multiplied by alpha, so each channel is scaled before it is shifted
      // into place: at x = 18 in a fading row, alpha is 127 and red 126 is stored as 126 * 127 /
      // 255 = 62.
      words[y * stride + x] = (a << 24) | (r * a / 255 << 16) | (g * a / 255 << 8) | (b * a / 255);
    }
  // The words were written past cairo's drawing calls, so it must be told before it uses the
  // surface again.
  cairo_surface_mark_dirty(surface);
  return surface;
}

// Cut to what was really read: a short file gives fewer bytes and one that can't be opened an
// empty string, never padding zeros.
std::string FirstBytes(const fs::path& file, size_t count) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), std::streamsize(count));
  return bytes.substr(0, size_t(in.gcount()));
}

class ImageFileTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = kestrovan::testing::MakeScratchFolder("images"); }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ImageFileTest, APngReadBackHasTheSurfacesPixels) {
  struct Case {
    const char* name;
    cairo_format_t format;
    bool alpha;
    char colour_type;  // of the PNG header: 2 RGB, 6 RGB with alpha
    int within;        // per channel, after alpha was divided out and back in
  } cases[] = {
      {"opaque ARGB32", CAIRO_FORMAT_ARGB32, false, 2, 0},
      {"RGB24", CAIRO_FORMAT_RGB24, false, 2, 0},
      {"fading ARGB32", CAIRO_FORMAT_ARGB32, true, 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cairo_surface_t* surface = Sample(c.format, c.alpha);
    const fs::path file = dir_ / "sample.png";
    std::string error;
    ASSERT_TRUE(host::render::WritePng(surface, file.string(), &error)) << error;
    // The colour type is byte 25 of a PNG: 8 bytes of signature, 8 of chunk length and name, 8 of
    // width and height and 1 of bit depth come before it.
    EXPECT_EQ(FirstBytes(file, 26).substr(25), std::string(1, c.colour_type));
    cairo_surface_t* read = cairo_image_surface_create_from_png(file.c_str());
    // These checks end the test before the loops below could read outside a picture that is
    // missing or smaller.
    ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(read), 37);
    ASSERT_EQ(cairo_image_surface_get_height(read), 23);
    int worst = 0;
    for (int y = 0; y < 23; ++y)
      for (int x = 0; x < 37; ++x) {
        const auto word = [x, y](cairo_surface_t* s) {
          const uint32_t w = reinterpret_cast<const uint32_t*>(
              cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x];
          // The top byte of an RGB24 pixel has no meaning, so it is set to 255. An opaque ARGB32
          // surface can then be compared with a picture read back as RGB24.
          return cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24 ? w | 0xff000000u : w;
        };
        const uint32_t want = word(surface), got = word(read);
        for (int shift = 0; shift < 32; shift += 8)
          worst =
              std::max(worst, std::abs(int((want >> shift) & 0xff) - int((got >> shift) & 0xff)));
      }
    EXPECT_LE(worst, c.within);
    cairo_surface_destroy(read);
    cairo_surface_destroy(surface);
  }
}

// Case of the extension doesn't matter, a name without one means PNG, and an extension of another
// format gives nullopt rather than a default.
TEST_F(ImageFileTest, TheNameChoosesTheFormat) {
  struct Case {
    const char* path;
    std::optional<ImageFormat> format;
  } cases[] = {
      {"a.png", ImageFormat::Png},     {"a.jpg", ImageFormat::Jpeg}, {"A.JPEG", ImageFormat::Jpeg},
      {"/dev/null", ImageFormat::Png}, {"frame", ImageFormat::Png},  {"a.gif", std::nullopt},
      {"a.webp", std::nullopt},        {"a.BMP", std::nullopt},      {"a.tiff", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(host::render::ImageFormatOf(c.path), c.format) << c.path;

  cairo_surface_t* surface = Sample(CAIRO_FORMAT_ARGB32, true);
  std::string error;
  ASSERT_TRUE(
      host::render::WriteImage(surface, ImageFormat::Jpeg, (dir_ / "a.jpg").string(), &error))
      << error;
  // A JPEG opens with the marker FF D8, and the next FF starts the marker after it.
  EXPECT_EQ(FirstBytes(dir_ / "a.jpg", 3), "\xFF\xD8\xFF");
  // The folder isn't created on the way: the write fails and the error names the path with the
  // system's reason.
  EXPECT_FALSE(host::render::WriteImage(surface, ImageFormat::Jpeg,
                                        (dir_ / "missing/a.jpg").string(), &error));
  EXPECT_EQ(error, (dir_ / "missing/a.jpg").string() + ": No such file or directory");
  cairo_surface_destroy(surface);
}

TEST_F(ImageFileTest, TheWriterWritesEveryFrameOrTellsTheFirstFailure) {
  // One surface serves all thirteen writes, so it is destroyed only after the second Finish has
  // returned.
  cairo_surface_t* surface = Sample(CAIRO_FORMAT_ARGB32, false);
  {
    host::render::ImageWriter writer(3);
    for (int i = 0; i < 12; ++i)
      writer.Write(surface, ImageFormat::Png, (dir_ / ("f" + std::to_string(i) + ".png")).string());
    std::string error;
    // Finish comes before the count and before the files are opened, since until then frames may
    // still be on their way.
    EXPECT_TRUE(writer.Finish(&error)) << error;
    EXPECT_EQ(writer.Written(), 12u);
  }
  for (int i = 0; i < 12; ++i) {
    cairo_surface_t* read =
        cairo_image_surface_create_from_png((dir_ / ("f" + std::to_string(i) + ".png")).c_str());
    EXPECT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS) << i;
    cairo_surface_destroy(read);
  }
  host::render::ImageWriter writer(2);
  // Write itself reports nothing here; the failure comes out of Finish, with the path of the frame
  // that failed.
  writer.Write(surface, ImageFormat::Png, (dir_ / "missing/f.png").string());
  std::string error;
  EXPECT_FALSE(writer.Finish(&error));
  EXPECT_EQ(error, (dir_ / "missing/f.png").string() + ": No such file or directory");
  cairo_surface_destroy(surface);
}

}  // namespace
