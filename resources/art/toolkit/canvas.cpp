/*
 * Holds one picture's cairo surface and context, and flattens what was painted into 8-bit colours
 * in which pure black means undrawn. The constructor clears the surface, drawing code then paints
 * through the context, and VisiblePixels reads the result back.
 */
#include "resources/art/toolkit/canvas.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace art {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

std::vector<Rgb8> Canvas::VisiblePixels() {
  // Pending drawing must reach the pixel memory before it is read directly.
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  std::vector<Rgb8> pixels(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width_; ++x) {
      const uint32_t argb = row[x];
      const unsigned alpha = argb >> 24;
      Rgb8 out = {0, 0, 0};
      if (alpha >= 128) {
        // Cairo stores premultiplied colour: undo it so that edges keep the
        // shape's own colour instead of fading towards black.
        auto channel = [&](int shift) {
          // Half of alpha is added to round to nearest: 64 at alpha 128 gives (16320 + 64) / 128 =
          // 128.
          const unsigned premultiplied = (argb >> shift) & 0xFF;
          return static_cast<uint8_t>(std::min(255u, (premultiplied * 255 + alpha / 2) / alpha));
        };
        out = {channel(16), channel(8), channel(0)};
        // Lifts only colours with all three channels under 8: (0,0,40) stays as painted.
        if (out.r < kVisibleBlack.r && out.g < kVisibleBlack.g && out.b < kVisibleBlack.b) {
          out = kVisibleBlack;
        }
      }
      pixels[static_cast<size_t>(y) * width_ + x] = out;
    }
  }
  return pixels;
}

void ReleaseDrawingCaches() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace art
