// Writing a drawn surface as a picture file: PNG (fast: zlib's fastest
// level and one cheap row filter, files a little larger than cairo's own
// writer makes in a quarter of its time), or JPEG for those who ask. Either way a file that cannot
// be written completely is removed and the reason given.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host::render {

enum class ImageFormat { Png, Jpeg };

// The format a file name asks for: .jpg and .jpeg are JPEG; the names of
// other picture formats we do not write (.gif, .bmp, .webp, .tif, .tiff)
// give nothing; everything else is PNG (it was always written as PNG,
// /dev/null and names without an extension included).
std::optional<ImageFormat> ImageFormatOf(const std::string& path);

// Writes a surface as PNG; on failure says why in *error.
bool WritePng(cairo_surface_t* surface, const std::string& path, std::string* error);
// Writes an ARGB32 or RGB24 surface in `format` (JPEG at quality 90).
bool WriteImage(cairo_surface_t* surface, ImageFormat format, const std::string& path,
                std::string* error);

// The pixels of a surface kept for writing later (on another thread, while
// the next frames are drawn).
struct SurfacePixels {
  int width = 0;
  int height = 0;
  bool has_alpha = false;        // ARGB32 (premultiplied), else RGB24
  std::vector<uint32_t> pixels;  // cairo's native-endian words, row after row
};
SurfacePixels CopyPixels(cairo_surface_t* surface);
bool WriteImage(const SurfacePixels& pixels, ImageFormat format, const std::string& path,
                std::string* error);

}  // namespace host::render
