// Decoding the module's bitmaps and keeping them: both stored forms (BITMAP
// resource without file header, .bmp file with one), 8 and 24 bits, and
// what happens to a picture that is missing or broken.
#include "host/render/picture_store.h"

#include <gtest/gtest.h>

#include "tests/host/render/test_pictures.h"

namespace {

using host::render::DecodeBmp;
using test_pictures::Bmp;
using test_pictures::Image;

// Odd width, so rows carry padding; colours include pure and near black.
Image Sample() {
  Image image(5, 3, 0x000000);
  image.Set(0, 0, 0xFF0000);
  image.Set(4, 0, 0x00FF00);
  image.Set(2, 1, 0x080808);
  image.Set(0, 2, 0x0000FF);
  image.Set(4, 2, 0xFFFFFF);
  return image;
}

TEST(BmpDecodeTest, EveryStoredFormGivesTheSamePixelsTopRowFirst) {
  const Image sample = Sample();
  struct Case {
    const char* name;
    int bits;
    bool file_header;
    bool top_down = false;
  } cases[] = {{"8-bit resource", 8, false},
               {"8-bit file", 8, true},
               {"24-bit resource", 24, false},
               {"24-bit file", 24, true},
               {"8-bit top-down resource", 8, false, true},
               {"24-bit top-down file", 24, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto image = DecodeBmp(Bmp(sample, c.bits, c.file_header, c.top_down), &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 5);
    ASSERT_EQ(image->height, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        EXPECT_EQ(image->pixels[size_t(y) * 5 + x], 0xFF000000u | sample.At(x, y)) << x << "," << y;
  }
}

TEST(BmpDecodeTest, BrokenBitmapsAreRefusedWithAReason) {
  const std::vector<uint8_t> good = Bmp(Sample(), 8, false);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
      {"palette cut short", std::vector<uint8_t>(good.begin(), good.begin() + 44)},
      {"pixels cut short", std::vector<uint8_t>(good.begin(), good.end() - 6)},
      {"not a bitmap", std::vector<uint8_t>(64, 0x41)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(DecodeBmp(c.bytes, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(PictureStoreTest, DecodesEachPictureOnceAndNotesMissingOnesOnce) {
  int reads = 0;
  const std::vector<uint8_t> bytes = Bmp(Sample(), 8, false);
  host::render::PictureStore store(
      [&](const host::render::PictureKey& key) -> std::optional<std::vector<uint8_t>> {
        ++reads;
        if (key.id == 1330) return bytes;
        if (key.id == 1340) return std::vector<uint8_t>{1, 2, 3};
        return std::nullopt;
      });
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(store.Find(1330), nullptr);
    EXPECT_EQ(store.Find(1350), nullptr);
    EXPECT_EQ(store.Find(1340), nullptr);
  }
  EXPECT_EQ(reads, 3);
  EXPECT_EQ(store.decoded_count(), 1u);
  ASSERT_EQ(store.problems().size(), 2u);
  EXPECT_EQ(store.problems()[0], "picture 1350: not found");
  EXPECT_EQ(store.problems()[1].rfind("picture 1340: ", 0), 0u);
  // What was missed since the last take, each once: all of it, then only
  // what is asked for again.
  EXPECT_EQ(store.TakeMissingMet(), store.problems());
  EXPECT_TRUE(store.TakeMissingMet().empty());
  EXPECT_EQ(store.Find(1340), nullptr);
  EXPECT_EQ(store.Find(1340), nullptr);
  EXPECT_EQ(store.TakeMissingMet(), std::vector<std::string>{store.problems()[1]});

  // Surfaces: pure black clear only in the transparent one; near black kept.
  const host::render::Picture& picture = *store.Find(1330);
  cairo_surface_t* transparent = picture.Surface(true, host::render::Tone::Natural);
  cairo_surface_t* opaque = picture.Surface(false, host::render::Tone::Natural);
  EXPECT_EQ(transparent, picture.Surface(true, host::render::Tone::Natural)) << "made once";
  EXPECT_EQ(test_pictures::PixelAt(transparent, 1, 0), 0u);
  EXPECT_EQ(test_pictures::PixelAt(opaque, 1, 0), 0xFF000000u);
  EXPECT_EQ(test_pictures::PixelAt(transparent, 2, 1), 0xFF080808u);
}

}  // namespace
