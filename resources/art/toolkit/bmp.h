// Bitmaps as the module carries them: uncompressed device-independent
// bitmaps with a BITMAPINFOHEADER, rows bottom-up, each row padded to four
// bytes. 8-bit pictures carry a 256-entry palette whose entry 0 is pure
// black and is used only by pixels that are exactly pure black, so the
// host's "pure black is not drawn" rule sees exactly what the art meant.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "resources/art/toolkit/canvas.h"

namespace art {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::array<Rgb8, 256> palette{};  // entry 0 is (0,0,0); no other entry is
  std::vector<uint8_t> indices;     // row-major, top row first
};

// Reduces a picture to 256 colours by median cut over its visible colours.
// Pure black pixels map to entry 0 and nothing else does.
IndexedImage Quantise(const std::vector<Rgb8>& pixels, int width, int height);

// The file bytes of an 8-bit palettised bitmap.
std::vector<uint8_t> EncodeBmp8(const IndexedImage& image);

// The file bytes of a 24-bit bitmap.
std::vector<uint8_t> EncodeBmp24(const std::vector<Rgb8>& pixels, int width, int height);

}  // namespace art
