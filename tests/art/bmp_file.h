// Reading back the bitmaps the art generator writes: the header fields the
// host relies on, the palette, and the pixels as stb_image decodes them.
#pragma once

#include <stb/stb_image.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resources/art/toolkit/canvas.h"

namespace art_test {

// Gives two separate views of a bitmap held in memory: the raw header fields with the palette, and
// the decoded pixels. ReadFile supplies the bytes, ReadHeader picks its fields out of them through
// Le, and Decode hands the same bytes to stb_image. Neither view uses the other, so a test can
// check them against each other.
struct BmpHeader {
  bool magic_ok = false;
  uint32_t file_size = 0;
  uint32_t pixel_offset = 0;
  uint32_t info_size = 0;
  int32_t width = 0;
  int32_t height = 0;  // positive: rows stored bottom-up
  uint16_t planes = 0;
  uint16_t bits = 0;
  uint32_t compression = 0;
  uint32_t colours_used = 0;
  std::vector<art::Rgb8> palette;
};

// Builds the number from its highest byte down: the bytes 36 04 00 00 give 0x436 = 1078. Positions
// past the end of b count as 0.
inline uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | (at + i < b.size() ? b[at + i] : 0);
  return v;
}

inline BmpHeader ReadHeader(const std::vector<uint8_t>& b) {
  BmpHeader h;
  // The file header takes 14 bytes and the info header 40; shorter input returns the defaults,
  // with magic_ok false.
  if (b.size() < 54) return h;
  h.magic_ok = b[0] == 'B' && b[1] == 'M';
  h.file_size = Le(b, 2, 4);
  h.pixel_offset = Le(b, 10, 4);
  h.info_size = Le(b, 14, 4);
  h.width = static_cast<int32_t>(Le(b, 18, 4));
  h.height = static_cast<int32_t>(Le(b, 22, 4));
  h.planes = static_cast<uint16_t>(Le(b, 26, 2));
  h.bits = static_cast<uint16_t>(Le(b, 28, 2));
  h.compression = Le(b, 30, 4);
  h.colours_used = Le(b, 46, 4);
  for (uint32_t i = 0; i < h.colours_used && 54 + 4 * i + 3 < b.size(); ++i) {
    const size_t at = 54 + 4 * i;
    // Entries are stored blue, green, red, spare byte, hence the reversed order.
    h.palette.push_back({b[at + 2], b[at + 1], b[at]});
  }
  return h;
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Decoded RGB pixels, top row first; empty when stb_image refuses the file.
struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<art::Rgb8> pixels;
};

inline Decoded Decode(const std::vector<uint8_t>& file) {
  Decoded d;
  int channels = 0;
  // The final 3 asks for RGB at any colour depth.
  unsigned char* data = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &d.width,
                                              &d.height, &channels, 3);
  if (data == nullptr) return {};
  for (int i = 0; i < d.width * d.height; ++i) {
    d.pixels.push_back({data[3 * i], data[3 * i + 1], data[3 * i + 2]});
  }
  stbi_image_free(data);
  return d;
}

}  // namespace art_test
