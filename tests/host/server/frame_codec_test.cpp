// The changed rectangles of a window and their binary message.
#include "host/server/frame_codec.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using host::server::EncodeFrame;
using host::server::FrameDiff;
using host::server::PixelRect;

struct Surface {
  explicit Surface(int w, int h) : s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {
    Fill(0, 0, w, h, 0xff202020);
  }
  ~Surface() { cairo_surface_destroy(s); }
  void Fill(int x, int y, int w, int h, uint32_t argb) {
    cairo_surface_flush(s);
    for (int row = y; row < y + h; ++row) {
      auto* line = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                               row * cairo_image_surface_get_stride(s));
      for (int col = x; col < x + w; ++col) line[col] = argb;
    }
    cairo_surface_mark_dirty(s);
  }
  cairo_surface_t* s;
};

constexpr int kTile = FrameDiff::kTile;

TEST(FrameDiff, WholeFirstThenOnlyTheTilesThatChanged) {
  Surface window(10 * kTile + 5, 6 * kTile + 3);  // sizes that are not whole tiles
  FrameDiff diff;
  EXPECT_EQ(diff.Changes(window.s),
            (std::vector<PixelRect>{{0, 0, 10 * kTile + 5, 6 * kTile + 3}}));
  EXPECT_TRUE(diff.Changes(window.s).empty());

  // One pixel: its tile. A block over two tile columns and three rows: one
  // rectangle. The ragged last column and row keep their size.
  window.Fill(3, 3, 1, 1, 0xffffffff);
  EXPECT_EQ(diff.Changes(window.s), (std::vector<PixelRect>{{0, 0, kTile, kTile}}));
  window.Fill(2 * kTile + 1, kTile + 1, kTile + 2, 2 * kTile + 2, 0xff00ff00);
  EXPECT_EQ(diff.Changes(window.s),
            (std::vector<PixelRect>{{2 * kTile, kTile, 2 * kTile, 3 * kTile}}));
  window.Fill(10 * kTile + 4, 6 * kTile + 2, 1, 1, 0xff0000ff);
  EXPECT_EQ(diff.Changes(window.s), (std::vector<PixelRect>{{10 * kTile, 6 * kTile, 5, 3}}));

  // Two separate places: two rectangles.
  window.Fill(0, 0, 1, 1, 0xff010101);
  window.Fill(9 * kTile, 5 * kTile, 1, 1, 0xff010101);
  EXPECT_EQ(diff.Changes(window.s).size(), 2u);

  diff.Reset();
  EXPECT_EQ(diff.Changes(window.s).size(), 1u);
}

TEST(FrameCodec, MessageCarriesStraightRgbaOfEachRectangle) {
  Surface window(40, 20);
  window.Fill(5, 6, 2, 1, 0xff102030);
  window.Fill(7, 6, 1, 1, 0x80402010);  // half transparent, premultiplied
  const std::string message = EncodeFrame(3, window.s, {{5, 6, 3, 1}}, false);
  ASSERT_EQ(message.size(),
            size_t(host::server::kFrameHeaderBytes + host::server::kRectHeaderBytes + 3 * 4));
  const auto* bytes = reinterpret_cast<const uint8_t*>(message.data());
  EXPECT_EQ(bytes[0], host::server::kFrameMessage);
  EXPECT_EQ(bytes[1], 3);
  EXPECT_EQ(bytes[2], 0);
  EXPECT_EQ(bytes[4] | bytes[5] << 8, 40);
  EXPECT_EQ(bytes[6] | bytes[7] << 8, 20);
  EXPECT_EQ(bytes[8] | bytes[9] << 8, 1);
  EXPECT_EQ(bytes[10], 5);
  EXPECT_EQ(bytes[12], 6);
  EXPECT_EQ(bytes[14], 3);
  EXPECT_EQ(bytes[16], 1);
  const uint8_t* pixels = bytes + 18;
  EXPECT_EQ((std::vector<uint8_t>(pixels, pixels + 8)),
            (std::vector<uint8_t>{0x10, 0x20, 0x30, 0xff, 0x10, 0x20, 0x30, 0xff}));
  EXPECT_EQ((std::vector<uint8_t>(pixels + 8, pixels + 12)),
            (std::vector<uint8_t>{0x80, 0x40, 0x20, 0x80}));  // unpremultiplied

  // A rectangle reaching outside the window is cut to it.
  const std::string clipped = EncodeFrame(0, window.s, {{38, 18, 10, 10}}, false);
  const auto* c = reinterpret_cast<const uint8_t*>(clipped.data());
  EXPECT_EQ(c[14], 2);
  EXPECT_EQ(c[16], 2);
  EXPECT_EQ(clipped.size(), size_t(18 + 2 * 2 * 4));
}

}  // namespace
