// A GIF's palette made from a panel frame: few colours are kept exactly;
// many are cut down to 256 with the rare far colour (a lamp) still near an
// entry of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/flights/video_encoder.h"

namespace {

std::vector<uint8_t> Bytes(const std::vector<uint32_t>& words) {
  std::vector<uint8_t> bytes(words.size() * 4);
  std::memcpy(bytes.data(), words.data(), bytes.size());
  return bytes;
}

// How far the nearest palette entry is from `rgb`, the largest of the three channels' distances.
int Distance(const std::vector<uint32_t>& palette, uint32_t rgb) {
  int best = 255;
  for (uint32_t entry : palette) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
      worst = std::max(worst, std::abs(int((entry >> shift) & 0xff) - int((rgb >> shift) & 0xff)));
    best = std::min(best, worst);
  }
  return best;
}

TEST(GifPalette, KeepsFewColoursExactlyAndTheRareOnesNear) {
  // A grey panel face with a white legend and a green lamp.
  std::vector<uint32_t> few(1000, 0xff3a3f44u);
  std::fill(few.begin(), few.begin() + 40, 0xfff0f0f0u);
  std::fill(few.begin() + 40, few.begin() + 44, 0xff20c040u);
  const std::vector<uint32_t> exact = host::flights::GifPalette(Bytes(few));
  ASSERT_EQ(exact.size(), 256u);
  for (uint32_t colour : {0x3a3f44u, 0xf0f0f0u, 0x20c040u}) EXPECT_EQ(Distance(exact, colour), 0);

  // Every grey and blue of a smooth field, and one red pixel.
  std::vector<uint32_t> many;
  for (uint32_t grey = 0; grey < 256; ++grey)
    for (uint32_t blue = 0; blue < 256; blue += 2)
      many.push_back(0xff000000u | grey << 16 | grey << 8 | blue);
  many.push_back(0xffff2010u);
  const std::vector<uint32_t> cut = host::flights::GifPalette(Bytes(many));
  ASSERT_EQ(cut.size(), 256u);
  EXPECT_LE(Distance(cut, 0xff2010u), 8) << "the lamp keeps its colour";
  EXPECT_LE(Distance(cut, 0x808080u), 24);
}

}  // namespace
