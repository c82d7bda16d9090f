// Background bitmaps for the panel files tests write.
#pragma once

#include <cstdint>
#include <filesystem>

namespace kestrovan::testing {

// A 24-bit BMP of one colour, 0xRRGGBB.
void WriteSolidBmp(const std::filesystem::path& path, int width, int height, uint32_t rgb);

}  // namespace kestrovan::testing
