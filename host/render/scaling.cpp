/*
 * Resizes ARGB32 surfaces in two stages: repeated 2 x 2 averaging on the raw pixels, then one
 * bilinear cairo paint for the factor that is left. PictureScaler's constructor works out the
 * chain of halved sizes and allocates a surface for each; Scale runs the picture down that chain
 * and paints the last level into the target. Those surfaces are scratch space that Scale
 * overwrites although it is const, so two threads must not share a scaler.
 */
#include "host/render/scaling.h"

#include <algorithm>
#include <cstdint>

#include "host/render/surface.h"

namespace host::render {

void HalveSurface(cairo_surface_t* from, cairo_surface_t* to) {
  // Cairo may still hold drawing it has not written to memory, so both are flushed before their
  // bytes are touched directly.
  cairo_surface_flush(from);
  cairo_surface_flush(to);
  const int from_width = cairo_image_surface_get_width(from);
  const int from_height = cairo_image_surface_get_height(from);
  const int to_width = cairo_image_surface_get_width(to);
  const int to_height = cairo_image_surface_get_height(to);
  const unsigned char* source = cairo_image_surface_get_data(from);
  unsigned char* target = cairo_image_surface_get_data(to);
  const int source_stride = cairo_image_surface_get_stride(from);
  const int target_stride = cairo_image_surface_get_stride(to);
  for (int y = 0; y < to_height; ++y) {
    // Five source rows make three target rows; the last one reads rows 4 and min(5, 4) = 4.
    const int y0 = std::min(2 * y, from_height - 1), y1 = std::min(2 * y + 1, from_height - 1);
    const auto* row0 = reinterpret_cast<const uint32_t*>(source + size_t(y0) * source_stride);
    const auto* row1 = reinterpret_cast<const uint32_t*>(source + size_t(y1) * source_stride);
    auto* out = reinterpret_cast<uint32_t*>(target + size_t(y) * target_stride);
    for (int x = 0; x < to_width; ++x) {
      const int x0 = std::min(2 * x, from_width - 1), x1 = std::min(2 * x + 1, from_width - 1);
      const uint32_t a = row0[x0], b = row0[x1], c = row1[x0], d = row1[x1];
      // Two channels at a time: 0x00FF00FF lanes hold sums of four bytes.
      const uint32_t odd = ((a & 0x00FF00FF) + (b & 0x00FF00FF) + (c & 0x00FF00FF) +
                            (d & 0x00FF00FF) + 0x00020002) >>
                           2;
      const uint32_t even = (((a >> 8) & 0x00FF00FF) + ((b >> 8) & 0x00FF00FF) +
                             ((c >> 8) & 0x00FF00FF) + ((d >> 8) & 0x00FF00FF) + 0x00020002) >>
                            2;
      // Four bytes plus the rounding 2 reach at most 1022, so no 16-bit lane carries into the
      // next. The shift does push the upper lane's low bits into the lower lane, and the masks
      // remove them.
      out[x] = (odd & 0x00FF00FF) | ((even & 0x00FF00FF) << 8);
    }
  }
  cairo_surface_mark_dirty(to);
}

// From 1000 x 600 to 200 x 150 the levels are 500 x 300 and 250 x 150; 125 x 75 would be too
// small. A side of 1 ends the loop, as (1 + 1) / 2 stays 1.
PictureScaler::PictureScaler(int from_width, int from_height, int to_width, int to_height)
    : to_width_(to_width), to_height_(to_height) {
  int width = from_width, height = from_height;
  while ((width + 1) / 2 >= to_width && (height + 1) / 2 >= to_height && width > 1 && height > 1) {
    width = (width + 1) / 2;
    height = (height + 1) / 2;
    try {
      halves_.push_back(NewImageSurface(CAIRO_FORMAT_ARGB32, width, height));
    } catch (...) {
      // The destructor does not run when a constructor throws, so the levels made so far are
      // released here.
      for (cairo_surface_t* half : halves_) cairo_surface_destroy(half);
      throw;
    }
  }
  level_width_ = std::max(1, width);
  level_height_ = std::max(1, height);
}

PictureScaler::~PictureScaler() {
  for (cairo_surface_t* half : halves_) cairo_surface_destroy(half);
}

void PictureScaler::Scale(cairo_surface_t* from, cairo_surface_t* to) const {
  cairo_surface_t* source = from;
  for (cairo_surface_t* half : halves_) {
    HalveSurface(source, half);
    source = half;
  }
  cairo_t* cr = cairo_create(to);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // The factor comes from the last level's real size, which rounding up may have made larger than
  // an exact half.
  cairo_scale(cr, double(to_width_) / cairo_image_surface_get_width(source),
              double(to_height_) / cairo_image_surface_get_height(source));
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  // Without padding, samples at the border would blend with clear pixels and the edges would fade.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(to);
}

}  // namespace host::render
