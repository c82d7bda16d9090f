/*
 * Turns bitmap bytes into 0xFFRRGGBB pixels with stb_image, which is compiled into this file for
 * BMP alone. DecodeBmp first gives a bare bitmap a file header, using PixelOffsetOfDib to find its
 * pixels, so that the later steps see one layout. RowsArePresent then compares the size the header
 * asks for with the bytes at hand, and only after that does stb_image read the data. Each failing
 * step writes *error, which must not be null, and ends the decoding.
 */
#include "host/render/bmp_decode.h"

#include <climits>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace host::render {
namespace {

// Little-endian: 28 00 00 00 in hex reads as 40. The span does not check the index, so callers
// make sure that at + 3 lies inside it.
uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
  return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
         uint32_t{bytes[at + 3]} << 24;
}
uint16_t ReadU16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
void WriteU32(uint8_t* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Where the pixel bits start in a bitmap without file header: after the info
// header, the colour masks of a BITFIELDS bitmap and the palette.
std::optional<size_t> PixelOffsetOfDib(std::span<const uint8_t> dib, std::string* error) {
  if (dib.size() < 12) {
    *error = "bitmap is shorter than its header";
    return std::nullopt;
  }
  const uint32_t header_size = ReadU32(dib, 0);
  if (header_size == 12) {  // the old core header: 3-byte palette entries
    const uint16_t bits = ReadU16(dib, 10);
    // A 4-bit bitmap has 16 entries of 3 bytes, so its pixels start at 12 + 48 = 60.
    const size_t palette = bits <= 8 ? (size_t{1} << bits) * 3 : 0;
    return size_t{12} + palette;
  }
  // Passing this also puts the fields read below, up to byte 35, inside the span.
  if (header_size < 40 || header_size > dib.size()) {
    *error = "bitmap has an unknown header size " + std::to_string(header_size);
    return std::nullopt;
  }
  const uint16_t bits = ReadU16(dib, 14);
  const uint32_t compression = ReadU32(dib, 16);
  const uint32_t colours_used = ReadU32(dib, 32);
  if (colours_used > 256) {
    *error = "bitmap palette of " + std::to_string(colours_used) + " colours";
    return std::nullopt;
  }
  size_t palette_entries = colours_used;
  // Zero colours used means a full palette at 8 bits or fewer. With a 40-byte header and 8 bits
  // that is 256 entries, and the pixels start at 40 + 1024 = 1064.
  if (palette_entries == 0 && bits <= 8) palette_entries = size_t{1} << bits;
  // Three 4-byte masks follow a 40-byte header; a longer header holds them within its own size.
  const size_t masks = (header_size == 40 && compression == 3) ? 12 : 0;
  return size_t{header_size} + masks + palette_entries * 4;
}

// A bitmap whose rows are cut short would decode with made-up pixels, so
// the rows must all be there. `file` has its file header; `pixel_offset`
// comes from it.
bool RowsArePresent(std::span<const uint8_t> file, std::string* error) {
  // The file header plus 16 bytes covers every field the 12-byte header branch reads; the other
  // branch asks for 40 bytes itself.
  if (file.size() < 14 + 16) {
    *error = "bitmap is shorter than its header";
    return false;
  }
  const uint32_t pixel_offset = ReadU32(file, 10);
  const std::span<const uint8_t> dib = file.subspan(14);
  const uint32_t header_size = ReadU32(dib, 0);
  uint64_t width, height, bits, compression = 0;
  if (header_size == 12) {
    width = ReadU16(dib, 4);
    height = ReadU16(dib, 6);
    bits = ReadU16(dib, 10);
  } else if (header_size >= 40 && dib.size() >= 40) {
    const auto signed_width = static_cast<int32_t>(ReadU32(dib, 4));
    const auto signed_height = static_cast<int32_t>(ReadU32(dib, 8));
    // A negative width counts as no rows here; the width test in DecodeBmp lets no such picture
    // through.
    width = signed_width < 0 ? 0 : uint64_t(signed_width);
    // Widened before negating, because the lowest int32_t has no positive counterpart in 32 bits.
    height = signed_height < 0 ? uint64_t(-int64_t(signed_height)) : uint64_t(signed_height);
    bits = ReadU16(dib, 14);
    compression = ReadU32(dib, 16);
  } else {
    *error = "bitmap has an unknown header size " + std::to_string(header_size);
    return false;
  }
  if (compression != 0 && compression != 3) {
    *error = "compressed bitmap (compression " + std::to_string(compression) + ")";
    return false;
  }
  // Rows are padded to whole 4-byte words: 5 pixels of 24 bits are 120 bits, which (120 + 31) / 32
  // * 4 makes 16 bytes.
  const uint64_t row_bytes = (width * bits + 31) / 32 * 4;
  if (uint64_t{pixel_offset} + row_bytes * height > file.size()) {
    *error = "bitmap rows are cut short (" + std::to_string(file.size()) + " bytes, " +
             std::to_string(uint64_t{pixel_offset} + row_bytes * height) + " needed)";
    return false;
  }
  return true;
}

}  // namespace

std::optional<RgbImage> DecodeBmp(std::span<const uint8_t> bytes, std::string* error) {
  // Owns the bytes `file` points to once a header is added, so it has to live until decoding ends.
  std::vector<uint8_t> with_file_header;
  std::span<const uint8_t> file = bytes;
  // A bare bitmap starts with its header size, such as 12 or 40, so the letters BM tell the two
  // forms apart.
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
    const std::optional<size_t> offset = PixelOffsetOfDib(bytes, error);
    if (!offset) return std::nullopt;
    // The second test leaves room for the 14 added bytes within the int length stb_image takes.
    if (*offset > bytes.size() || bytes.size() > INT_MAX - 14) {
      *error = "bitmap is shorter than its palette";
      return std::nullopt;
    }
    with_file_header.resize(14 + bytes.size());
    with_file_header[0] = 'B';
    with_file_header[1] = 'M';
    WriteU32(&with_file_header[2], static_cast<uint32_t>(with_file_header.size()));
    // Offsets in a file header count from the start of the file, hence the 14: 1064 becomes 1078.
    WriteU32(&with_file_header[10], static_cast<uint32_t>(14 + *offset));
    std::memcpy(&with_file_header[14], bytes.data(), bytes.size());
    file = with_file_header;
  }
  if (file.size() > INT_MAX) {
    *error = "bitmap too large";
    return std::nullopt;
  }
  if (!RowsArePresent(file, error)) return std::nullopt;
  const auto* data = reinterpret_cast<const stbi_uc*>(file.data());
  const int length = static_cast<int>(file.size());
  int width = 0, height = 0, channels = 0;
  // Reads just the header, so the side limit is applied before memory for the pixels is allocated.
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    *error = std::string("not a readable bitmap: ") + stbi_failure_reason();
    return std::nullopt;
  }
  // A top-down bitmap (rows stored top first) gives its height negative; it
  // is decoded with its rows in order like any other.
  if (height < 0 && height >= -kMaxPictureSide) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
    *error = "bitmap of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    return std::nullopt;
  }
  // The 4 asks for RGBA whatever the source depth, which is why the loop below steps 4 bytes per
  // pixel. The call also sets width and height anew.
  stbi_uc* rgba = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (rgba == nullptr) {
    *error = std::string("not a readable bitmap: ") + stbi_failure_reason();
    return std::nullopt;
  }
  RgbImage image{.width = width, .height = height};
  image.pixels.resize(size_t(width) * size_t(height));
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const stbi_uc* p = rgba + 4 * i;
    // The fourth byte is ignored and alpha is set to full: 10 20 30 in hex becomes 0xFF102030.
    image.pixels[i] = 0xFF000000u | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | uint32_t{p[2]};
  }
  stbi_image_free(rgba);
  return image;
}

}  // namespace host::render
