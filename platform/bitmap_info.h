// The header of a BITMAP resource. As on Windows, the resource holds the
// bitmap file without its 14-byte file header: a BITMAPINFOHEADER, the
// palette, then the pixel rows (bottom-up unless the height is negative).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

struct BitmapInfo {
  int32_t width = 0;
  int32_t height = 0;     // rows, always positive here
  bool top_down = false;  // rows stored from the top
  uint16_t bits_per_pixel = 0;
  uint32_t compression = 0;  // 0: none
  uint32_t palette_entries = 0;
  uint32_t pixel_offset = 0;  // from the start of the resource
  uint32_t row_stride = 0;    // bytes per row, padded to four
};

// Null for bytes too short for their header, palette and rows.
std::optional<BitmapInfo> ReadBitmapInfo(std::span<const uint8_t> resource);

}  // namespace platform
