/*
 * Reads a bitmap header from raw bytes and derives where the pixels start and how long a row is.
 * Sizes are checked before they are used, and a failed check gives null.
 */
#include "platform/bitmap_info.h"

namespace platform {
namespace {

// Little-endian; the caller makes sure the bytes exist.
uint32_t Read32(std::span<const uint8_t> b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Read16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

std::optional<BitmapInfo> ReadBitmapInfo(std::span<const uint8_t> resource) {
  if (resource.size() < 40) return std::nullopt;
  const uint32_t header_size = Read32(resource, 0);
  if (header_size < 40 || header_size > resource.size()) return std::nullopt;
  BitmapInfo info;
  info.width = static_cast<int32_t>(Read32(resource, 4));
  const int32_t height = static_cast<int32_t>(Read32(resource, 8));
  info.bits_per_pixel = Read16(resource, 14);
  info.compression = Read32(resource, 16);
  const uint32_t colours_used = Read32(resource, 32);
  // These limits also make negating the height below safe from overflow.
  if (info.width <= 0 || info.width > 65535 || height == 0 || height < -65535 || height > 65535)
    return std::nullopt;
  info.top_down = height < 0;
  info.height = height < 0 ? -height : height;
  if (info.bits_per_pixel <= 8) {
    const uint32_t most = 1u << info.bits_per_pixel;
    // A count of 0 means the full palette: 256 entries at 8 bits.
    info.palette_entries = colours_used == 0 ? most : colours_used;
    if (info.palette_entries > most) return std::nullopt;
  }
  info.pixel_offset = header_size + 4 * info.palette_entries;
  // Ten pixels of 24 bits take 30 bytes, padded to 32.
  info.row_stride = (static_cast<uint32_t>(info.width) * info.bits_per_pixel + 31) / 32 * 4;
  // Compressed rows have no fixed length, so their extent is not checked.
  if (info.compression == 0 &&
      uint64_t{info.pixel_offset} + uint64_t{info.row_stride} * info.height > resource.size())
    return std::nullopt;
  return info;
}

}  // namespace platform
