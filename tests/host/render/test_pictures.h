// Pictures written by the tests themselves: small RGB images saved as the
// module stores its bitmaps (8 bits with a palette, or 24 bits; with or
// without the file header), and a picture source serving them by number.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "host/render/picture_store.h"

namespace test_pictures {

// 0xRRGGBB pixels, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;

  Image(int w, int h, uint32_t fill = 0) : width(w), height(h), rgb(size_t(w) * h, fill) {}
  void Set(int x, int y, uint32_t colour) { rgb[size_t(y) * width + x] = colour; }
  uint32_t At(int x, int y) const { return rgb[size_t(y) * width + x]; }
  void Rect(int x, int y, int w, int h, uint32_t colour) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Set(i, j, colour);
  }
};

inline void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Rows padded to four bytes, bottom-up as device-independent bitmaps are
// stored, or top-down (the height written negative) when asked.
inline std::vector<uint8_t> Bmp(const Image& image, int bits, bool file_header = true,
                                bool top_down = false) {
  std::vector<uint32_t> palette;
  std::map<uint32_t, uint8_t> index;
  if (bits == 8) {
    for (uint32_t c : image.rgb) {
      if (index.count(c)) continue;
      if (palette.size() == 256) throw std::runtime_error("more than 256 colours");
      index[c] = uint8_t(palette.size());
      palette.push_back(c);
    }
  }
  const int row_bytes = ((image.width * bits / 8) + 3) & ~3;
  const uint32_t palette_bytes = uint32_t(palette.size() * 4);
  const uint32_t pixel_bytes = uint32_t(row_bytes * image.height);
  std::vector<uint8_t> out;
  if (file_header) {
    out.push_back('B');
    out.push_back('M');
    Put32(out, 14 + 40 + palette_bytes + pixel_bytes);
    Put32(out, 0);
    Put32(out, 14 + 40 + palette_bytes);
  }
  Put32(out, 40);
  Put32(out, uint32_t(image.width));
  Put32(out, uint32_t(top_down ? -image.height : image.height));
  Put16(out, 1);
  Put16(out, uint32_t(bits));
  Put32(out, 0);  // uncompressed
  Put32(out, pixel_bytes);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, uint32_t(palette.size()));
  Put32(out, 0);
  for (uint32_t c : palette) Put32(out, c & 0xFFFFFF);  // blue, green, red, 0
  for (int row = 0; row < image.height; ++row) {
    const int y = top_down ? row : image.height - 1 - row;
    const size_t start = out.size();
    for (int x = 0; x < image.width; ++x) {
      const uint32_t c = image.At(x, y);
      if (bits == 8) {
        out.push_back(index[c]);
      } else {
        out.push_back(uint8_t(c));
        out.push_back(uint8_t(c >> 8));
        out.push_back(uint8_t(c >> 16));
      }
    }
    while (out.size() - start < size_t(row_bytes)) out.push_back(0);
  }
  return out;
}

// Serves BITMAP resources (no file header, 8 bits) by number.
class MemoryPictures {
 public:
  void Add(int32_t id, const Image& image, int bits = 8) { bytes_[id] = Bmp(image, bits, false); }
  host::render::PictureSource Source() const {
    return [this](const host::render::PictureKey& key) -> std::optional<std::vector<uint8_t>> {
      auto found = bytes_.find(key.id);
      if (!key.name.empty() || found == bytes_.end()) return std::nullopt;
      return found->second;
    };
  }

 private:
  std::map<int32_t, std::vector<uint8_t>> bytes_;
};

// One pixel of an ARGB32 surface as cairo stores it (premultiplied
// 0xAARRGGBB): an opaque red pixel is 0xFFFF0000, a clear one 0.
inline uint32_t PixelAt(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  return reinterpret_cast<const uint32_t*>(data + size_t(y) * stride)[x];
}
inline uint32_t Opaque(uint32_t rgb) { return 0xFF000000u | rgb; }

}  // namespace test_pictures
