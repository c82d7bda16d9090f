// Decoding the module's pictures: uncompressed device-independent bitmaps,
// 8 bits per pixel with a palette or 24 bits per pixel, stored bottom-up or
// top-down (a negative height). A BITMAP resource is
// the bitmap without its 14-byte file header; a .bmp file has one. Both are
// accepted.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace host::render {

// Pixels as 0xFFRRGGBB words, rows top to bottom.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// The largest side we decode; the module's pictures are far smaller.
inline constexpr int kMaxPictureSide = 8192;

// Decodes `bytes`; on failure returns nothing and says why in *error.
std::optional<RgbImage> DecodeBmp(std::span<const uint8_t> bytes, std::string* error);

}  // namespace host::render
