/*
 * Builds a whole uncompressed BMP in memory, 54 header bytes and then the pixel rows, and writes
 * it out in one go.
 */
#include "tests/support/bmp_file.h"

#include <fstream>
#include <vector>

namespace kestrovan::testing {

void WriteSolidBmp(const std::filesystem::path& path, int width, int height, uint32_t rgb) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 3 needs 9 and takes 12.
  const int row = (width * 3 + 3) & ~3;
  std::vector<uint8_t> file(54 + size_t(row) * height, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, uint32_t(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(width));
  put32(22, uint32_t(height));
  file[26] = 1;
  file[28] = 24;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &file[54 + size_t(y) * row + x * 3];
      // Pixels are stored blue, green, red, so 0xRRGGBB goes out lowest byte first.
      p[0] = uint8_t(rgb), p[1] = uint8_t(rgb >> 8), p[2] = uint8_t(rgb >> 16);
    }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

}  // namespace kestrovan::testing
