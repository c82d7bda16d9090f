// A window's frames: the pixels that changed, and the page's picture built
// from them.
#include "host/server/frame_codec.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using host::server::ApplyFrame;
using host::server::EncodedFrame;
using host::server::FrameEncoder;
using host::server::JoinRects;
using host::server::PageCanvas;
using host::server::PixelRect;

struct Surface {
  explicit Surface(int w, int h) : s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {
    Fill(0, 0, w, h, 0xff202020);
  }
  ~Surface() { cairo_surface_destroy(s); }
  uint32_t* Row(int y) {
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                       y * cairo_image_surface_get_stride(s));
  }
  void Fill(int x, int y, int w, int h, uint32_t argb) {
    cairo_surface_flush(s);
    for (int row = y; row < y + h; ++row)
      for (int col = x; col < x + w; ++col) Row(row)[col] = argb;
    cairo_surface_mark_dirty(s);
  }
  // The surface as the page should hold it: straight RGBA.
  PageCanvas Expected() {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    PageCanvas canvas{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t p = Row(y)[x], a = p >> 24;
        uint8_t* out = &canvas.rgba[(size_t(y) * w + x) * 4];
        for (int k = 0; k < 3; ++k) {
          const uint32_t c = (p >> (16 - 8 * k)) & 0xff;
          out[k] = uint8_t(a == 0 || a == 255 ? c : std::min<uint32_t>(255, (c * 255 + a / 2) / a));
        }
        out[3] = uint8_t(a);
      }
    return canvas;
  }
  cairo_surface_t* s;
};

void ExpectSame(const PageCanvas& page, const PageCanvas& expected) {
  ASSERT_EQ(page.width, expected.width);
  ASSERT_EQ(page.height, expected.height);
  for (size_t i = 0; i < expected.rgba.size(); ++i)
    if (page.rgba[i] != expected.rgba[i]) {
      ADD_FAILURE() << "pixel " << i / 4 << " channel " << i % 4 << ": " << int(page.rgba[i])
                    << " for " << int(expected.rgba[i]);
      return;
    }
}

constexpr int kTile = FrameEncoder::kTile;

// Each frame sends only what changed, and the page that applies them holds
// the window pixel for pixel.
TEST(FrameEncoder, SendsOnlyThePixelsThatChangedAndThePageFollows) {
  Surface window(10 * kTile + 5, 6 * kTile + 3);  // sizes that are not whole tiles
  FrameEncoder encoder;
  PageCanvas page;
  const auto next = [&] {
    EncodedFrame frame = encoder.Next(7, window.s);
    if (!frame.message.empty()) {
      EXPECT_EQ(uint8_t(frame.message[1]), 7);
      EXPECT_TRUE(ApplyFrame(page, frame.message));
      ExpectSame(page, window.Expected());
    }
    return frame;
  };
  EncodedFrame first = next();
  EXPECT_TRUE(first.whole);
  EXPECT_EQ(first.rects, (std::vector<PixelRect>{{0, 0, 10 * kTile + 5, 6 * kTile + 3}}));
  EXPECT_EQ(uint8_t(first.message[2]), host::server::kFrameWhole | host::server::kFrameAbsolute);
  EXPECT_TRUE(next().message.empty()) << "nothing changed";

  struct Change {
    const char* what;
    PixelRect fill;
    std::vector<PixelRect> sent;
  };
  const Change changes[] = {
      {"one pixel: that pixel, not its tile", {3, 3, 1, 1}, {{3, 3, 1, 1}}},
      {"a block over tile borders: the block",
       {2 * kTile + 1, kTile + 1, kTile + 2, 2 * kTile + 2},
       {{2 * kTile + 1, kTile + 1, kTile + 2, 2 * kTile + 2}}},
      {"the ragged last column and row",
       {10 * kTile + 4, 6 * kTile + 2, 1, 1},
       {{10 * kTile + 4, 6 * kTile + 2, 1, 1}}},
  };
  uint32_t colour = 0xff000000;
  for (const Change& change : changes) {
    window.Fill(change.fill.x, change.fill.y, change.fill.width, change.fill.height, ++colour);
    EncodedFrame frame = next();
    EXPECT_EQ(frame.rects, change.sent) << change.what;
    EXPECT_FALSE(frame.whole) << change.what;
  }

  // A needle: a thin slanted line moved by a pixel. Its rectangles hold
  // what it left and reached in each row of tiles it crosses: a third of
  // the tiles' pixels.
  const auto needle = [&](int shift, uint32_t argb) {
    for (int y = 10; y < 90; ++y) window.Fill(20 + y / 2 + shift, y, 2, 1, argb);
  };
  needle(0, 0xffffffff);
  next();
  needle(0, 0xff202020);
  needle(1, 0xffffffff);
  EncodedFrame moved = next();
  int area = 0;
  for (const PixelRect& r : moved.rects) area += r.width * r.height;
  int tiles = 0;
  for (int top = 0; top < 90; top += kTile) {
    const int rows_from = std::max(top, 10), rows_to = std::min(top + kTile, 90) - 1;
    const int first = (20 + rows_from / 2) / kTile, last = (20 + rows_to / 2 + 2) / kTile;
    tiles += (last - first + 1) * kTile * kTile;
  }
  EXPECT_LT(area * 3, tiles) << area << " pixels sent of " << tiles;
  EXPECT_GE(area, 80 * 2) << "each row: the pixel it left and the one it reached";

  // Two places far apart: two rectangles; after Reset the whole window.
  window.Fill(0, 0, 1, 1, 0xff010101);
  window.Fill(9 * kTile, 5 * kTile, 1, 1, 0xff010101);
  EXPECT_EQ(next().rects.size(), 2u);
  encoder.Reset();
  EXPECT_TRUE(next().whole);
}

// Opaque windows send three bytes a pixel; a window with see-through
// pixels sends their alpha, and the page gets them unpremultiplied.
TEST(FrameEncoder, SeeThroughPixelsCarryTheirAlphaStraight) {
  Surface window(40, 20);
  FrameEncoder encoder;
  PageCanvas page;
  ASSERT_TRUE(ApplyFrame(page, encoder.Next(0, window.s).message));
  window.Fill(5, 6, 3, 1, 0xff102030);
  EncodedFrame opaque = encoder.Next(0, window.s);
  EXPECT_EQ(uint8_t(opaque.message[2]) & host::server::kFrameAlpha, 0);
  ASSERT_TRUE(ApplyFrame(page, opaque.message));
  window.Fill(7, 6, 1, 1, 0x80402010);  // half transparent, premultiplied
  window.Fill(8, 6, 1, 1, 0x00000000);
  EncodedFrame clear = encoder.Next(0, window.s);
  EXPECT_NE(uint8_t(clear.message[2]) & host::server::kFrameAlpha, 0);
  ASSERT_TRUE(ApplyFrame(page, clear.message));
  ExpectSame(page, window.Expected());
  EXPECT_EQ((std::vector<uint8_t>(&page.rgba[(6 * 40 + 7) * 4], &page.rgba[(6 * 40 + 8) * 4])),
            (std::vector<uint8_t>{0x80, 0x40, 0x20, 0x80}));
  // Back to opaque over the see-through pixel: the alpha goes again.
  window.Fill(7, 6, 2, 1, 0xff405060);
  EncodedFrame back = encoder.Next(0, window.s);
  EXPECT_NE(uint8_t(back.message[2]) & host::server::kFrameAlpha, 0);
  ASSERT_TRUE(ApplyFrame(page, back.message));
  ExpectSame(page, window.Expected());
}

// A page that missed frames catches up with the rectangles they changed,
// as differences from the picture it holds (which the encoder leaves alone
// while the page keeps it), or whole without one; a page that joins gets
// what the others hold.
TEST(FrameEncoder, APageThatMissedFramesCatchesUpFromTheirRectangles) {
  Surface window(100, 60);
  FrameEncoder encoder;
  PageCanvas reading, behind, lost;
  const EncodedFrame first = encoder.Next(2, window.s);
  for (PageCanvas* page : {&reading, &behind, &lost}) ASSERT_TRUE(ApplyFrame(*page, first.message));
  const host::server::SharedPicture held = first.picture;
  const std::vector<uint32_t> held_pixels = held->pixels;
  std::vector<PixelRect> missed;
  for (int i = 0; i < 6; ++i) {
    window.Fill(10 + 7 * i, 5 + 3 * i, 9, 4, 0xff300000 + uint32_t(i) * 0x1111);
    window.Fill(80, 50, 2, 2, 0xff000000 + uint32_t(i));
    EncodedFrame frame = encoder.Next(2, window.s);
    ASSERT_TRUE(ApplyFrame(reading, frame.message));
    missed.insert(missed.end(), frame.rects.begin(), frame.rects.end());
  }
  EXPECT_EQ(held->pixels, held_pixels) << "the picture a page holds stays as it was";
  const std::vector<PixelRect> joined = JoinRects(missed);
  EXPECT_LT(joined.size(), missed.size());
  const std::string from_held = encoder.Since(2, held, joined);
  const std::string whole_pixels = encoder.Since(2, nullptr, joined);
  EXPECT_EQ(uint8_t(from_held[2]) & host::server::kFrameAbsolute, 0);
  EXPECT_NE(uint8_t(whole_pixels[2]) & host::server::kFrameAbsolute, 0);
  ASSERT_TRUE(ApplyFrame(behind, from_held));
  ASSERT_TRUE(ApplyFrame(lost, whole_pixels));
  for (PageCanvas* page : {&reading, &behind, &lost}) ExpectSame(*page, window.Expected());

  PageCanvas joining;
  ASSERT_TRUE(ApplyFrame(joining, encoder.Whole(2)->message));
  ExpectSame(joining, window.Expected());
  EXPECT_EQ(FrameEncoder().Whole(2), std::nullopt) << "nothing drawn yet";
  EXPECT_EQ(encoder.Since(2, held, {{200, 200, 5, 5}}), "") << "outside the window";
}

TEST(JoinRects, JoinsWhatOverlapsOrTouchesIntoBoundingBoxes) {
  struct Case {
    std::vector<PixelRect> in, out;
  };
  const Case cases[] = {
      {{}, {}},
      {{{0, 0, 4, 4}, {10, 10, 2, 2}}, {{0, 0, 4, 4}, {10, 10, 2, 2}}},
      {{{0, 0, 4, 4}, {2, 2, 4, 4}}, {{0, 0, 6, 6}}},
      {{{0, 0, 4, 4}, {4, 0, 4, 4}}, {{0, 0, 8, 4}}},  // side by side
      // The first and third touch, and their box then reaches the second.
      {{{0, 0, 3, 3}, {10, 0, 3, 3}, {3, 2, 7, 3}}, {{0, 0, 13, 5}}},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinRects(c.in), c.out);
}

// The page draws nothing from a message that is not a whole, well-formed
// frame for the window.
TEST(ApplyFrame, RefusesWhatIsNotAFrameAndLeavesThePageAsItWas) {
  Surface window(30, 20);
  FrameEncoder encoder;
  const std::string frame = encoder.Next(0, window.s).message;
  PageCanvas page;
  ASSERT_TRUE(ApplyFrame(page, frame));
  const PageCanvas before = page;

  std::string wrong_kind = frame, wrong_length = frame, outside = frame;
  wrong_kind[0] = 1;
  wrong_length[10] = char(wrong_length[10] + 1);
  outside[4] = 10;  // a window narrower than its rectangle
  const std::string cut = frame.substr(0, frame.size() - 3);
  for (const std::string& bad : {wrong_kind, wrong_length, outside, cut, std::string("\x03", 1)}) {
    EXPECT_FALSE(ApplyFrame(page, bad));
    EXPECT_EQ(page.rgba, before.rgba);
  }
}

}  // namespace
