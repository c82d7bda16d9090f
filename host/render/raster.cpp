/*
 * Blends premultiplied 32-bit pixels: pictures under an affine transform, prepared layers and
 * plain fills. DrawPicture walks the canvas pixels of a picture's footprint, maps them back into
 * the picture in 16.16 fixed point and hands each row to SampleRow. PaddedImage supports this with
 * a clear one-pixel border, so that sampling at the edge needs no tests, and with the bounds of
 * its ink, which keep the footprint small. Layer stores an already drawn surface as runs of
 * pixels, so that laying it down again skips clear areas and copies opaque ones.
 */
#include "host/render/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "frame/saturate.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host::render {
namespace {

// Two 8-bit channels at a time, in the 0x00FF00FF lanes of a word.
constexpr uint32_t kLanes = 0x00FF00FF;

// Each lane times a / 255, rounded as cairo's pixman rounds.
inline uint32_t MulLanes(uint32_t lanes, uint32_t a) {
  // With x = 200 and a = 128, t is 25600 + 128 = 25728, and (25728 + 100) >> 8 = 100, the rounded
  // value of 100.39. A lane reaches at most 255 * 255 + 128 + 254 = 65407, so nothing carries into
  // the lane above.
  uint32_t t = (lanes & kLanes) * a + 0x00800080;
  t = (t + ((t >> 8) & kLanes)) >> 8;
  return t & kLanes;
}
inline uint32_t MulPixel(uint32_t pixel, uint32_t a) {
  return MulLanes(pixel, a) | (MulLanes(pixel >> 8, a) << 8);
}
#if !defined(__SSE2__)
// a + (b - a) * f / 256 for each channel, f in 0..255.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
  // The weights add up to 256, so equal inputs come out unchanged, and a lane's sum of at most 255
  // * 256 = 65280 fits its 16 bits.
  const uint32_t g = 256 - f;
  const uint32_t odd = (((a & kLanes) * g + (b & kLanes) * f) >> 8) & kLanes;
  const uint32_t even = ((((a >> 8) & kLanes) * g + ((b >> 8) & kLanes) * f) >> 8) & kLanes;
  return odd | (even << 8);
}
#endif

// The bilinear mean of the 2 x 2 pixels from r0[0] (r0[0], r0[1] above
// r1[0], r1[1]) at fractions fx, fy in 1/256.
inline uint32_t Bilinear(const uint32_t* r0, const uint32_t* r1, uint32_t fx, uint32_t fy) {
#if defined(__SSE2__)
  // Widens the channels to 16 bits, blends the upper and lower rows by fy, then adds the left and
  // right pixels weighted by fx. Sums reach 65280, which sets the top bit, so the shifts must be
  // the logical ones. Each load reads two whole pixels, so r0[1] and r1[1] must exist even when fx
  // is 0.
  const __m128i zero = _mm_setzero_si128();
  const __m128i top =
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0)), zero);
  const __m128i bottom =
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1)), zero);
  const __m128i column =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(short(256 - fy))),
                                   _mm_mullo_epi16(bottom, _mm_set1_epi16(short(fy)))),
                     8);
  const __m128i weights =
      _mm_unpacklo_epi64(_mm_set1_epi16(short(256 - fx)), _mm_set1_epi16(short(fx)));
  __m128i row = _mm_mullo_epi16(column, weights);
  row = _mm_srli_epi16(_mm_add_epi16(row, _mm_srli_si128(row, 8)), 8);
  return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(row, row)));
#else
  return Lerp(Lerp(r0[0], r0[1], fx), Lerp(r1[0], r1[1], fx), fy);
#endif
}

// Narrows [begin, end) (pixel indices x, whose centre is x + 0.5) to those
// where lo < a * (x + 0.5) + b < hi, generously: the caller checks each
// pixel again.
void Narrow(double a, double b, double lo, double hi, double* begin, double* end) {
  // With no slope the value is the same along the row, so the range is either kept or emptied.
  if (std::fabs(a) < 1e-12) {
    if (!(b > lo - 1e-9 && b < hi + 1e-9)) *end = *begin;
    return;
  }
  // For a = 2, b = 0 and limits 3 and 9, the crossings 1.5 and 4.5 give [1, 5), although only the
  // centres of pixels 2 and 3 lie strictly inside. A negative slope crosses hi first, hence the
  // swap.
  double t1 = (lo - b) / a, t2 = (hi - b) / a;
  if (t1 > t2) std::swap(t1, t2);
  *begin = std::max(*begin, std::floor(t1 - 0.5));
  *end = std::min(*end, std::ceil(t2 - 0.5) + 1);
}

// The source is premultiplied, so only the destination is scaled. With no channel above its alpha,
// the sum cannot pass 255 and spill into the next channel.
inline uint32_t OverPixel(uint32_t source, uint32_t destination) {
  const uint32_t alpha = source >> 24;
  if (alpha == 255) return source;
  return source + MulPixel(destination, 255 - alpha);
}

// Samples `count` pixels along a row whose samples all lie inside the
// picture (or its clear border), and lays them over `out`.
template <bool kBilinear, bool kMasked>
void SampleRow(uint32_t* out, const uint8_t* coverage, int count, int64_t u, int64_t v, int64_t du,
               int64_t dv, const PaddedImage& source) {
  const int stride = source.stride();
  const uint32_t* origin = source.Row(0);
  for (int i = 0; i < count; ++i, u += du, v += dv) {
    uint32_t m = 255;
    if constexpr (kMasked) {
      m = coverage[i];
      if (m == 0) continue;
    }
    uint32_t pixel;
    if constexpr (kBilinear) {
      // Pixel centres lie at half positions, hence the shift by 32768. u = 2.25 is 147456, less
      // 32768 is 114688: pixel 1 with fraction 192 / 256, that is, three quarters of the way to
      // pixel 2. A position of -1 reads the clear border.
      const int64_t su = u - 32768, sv = v - 32768;
      const uint32_t* r0 = origin + (sv >> 16) * stride + (su >> 16);
      const uint32_t* r1 = r0 + stride;
      const uint32_t a = r0[0], b = r0[1], c = r1[0], d = r1[1];
      // In flat areas the blend would return the same value, so it is skipped.
      if (a == b && c == d && a == c) {
        pixel = a;
      } else {
        pixel = Bilinear(r0, r1, uint32_t(su >> 8) & 0xFF, uint32_t(sv >> 8) & 0xFF);
      }
    } else {
      // Subtracting 1 gives a sample exactly on a pixel edge to the lower pixel: 65536 reads pixel
      // 0, not pixel 1.
      pixel = origin[((v - 1) >> 16) * stride + ((u - 1) >> 16)];
    }
    if (pixel == 0) continue;
    if constexpr (kMasked) {
      if (m != 255) pixel = MulPixel(pixel, m);
    }
    out[i] = OverPixel(pixel, out[i]);
  }
}

}  // namespace

uint32_t Over(uint32_t source, uint32_t destination) {
  const uint32_t alpha = source >> 24;
  if (alpha == 255) return source;
  if (source == 0) return destination;
  return source + MulPixel(destination, 255 - alpha);
}

IntRect IntRect::Intersect(const IntRect& o) const {
  IntRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  if (r.Empty()) return {};
  return r;
}

IntRect IntRect::Union(const IntRect& o) const {
  if (Empty()) return o;
  if (o.Empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

Canvas CanvasOf(cairo_surface_t* surface) {
  // Pending cairo drawing must reach memory before the pixels are used directly. Code that writes
  // through the canvas has to mark the surface dirty afterwards.
  cairo_surface_flush(surface);
  return {.pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)),
          .stride = cairo_image_surface_get_stride(surface) / 4,
          .visible = {0, 0, cairo_image_surface_get_width(surface),
                      cairo_image_surface_get_height(surface)}};
}

// The two extra columns and rows form the border and start out clear. Code that fills the picture
// must leave them so, because bilinear samples read them.
PaddedImage::PaddedImage(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(size_t(width_ + 2) * size_t(height_ + 2), 0) {}

PaddedImage PaddedImage::FromSurface(cairo_surface_t* surface, IntRect part) {
  cairo_surface_flush(surface);
  part = part.Intersect(
      {0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)});
  PaddedImage image(part.Width(), part.Height());
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.height_; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(part.y0 + y) * stride);
    // Only the inner width is copied, which keeps the border clear. The image no longer depends on
    // the surface, so the caller may reuse that at once.
    std::memcpy(image.Row(y), row + part.x0, size_t(image.width_) * 4);
  }
  image.FindInk();
  return image;
}

void PaddedImage::FindInk() {
  // Starts inside out, so the first inked row sets the bounds. A picture without ink leaves it
  // empty, and the result becomes the default rectangle.
  IntRect ink{width_, height_, 0, 0};
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row = Row(y);
    int first = 0;
    while (first < width_ && row[first] == 0) ++first;
    if (first == width_) continue;
    int last = width_ - 1;
    while (row[last] == 0) --last;
    ink = {std::min(ink.x0, first), std::min(ink.y0, y), std::max(ink.x1, last + 1), y + 1};
  }
  inked_ = ink.Empty() ? IntRect{} : ink;
}

PaddedImage PaddedImage::Halved() const {
  // Odd sizes round up and the last row or column is used twice: a width of 5 gives 3, and the
  // third pixel averages column 4 with itself.
  PaddedImage half((width_ + 1) / 2, (height_ + 1) / 2);
  for (int y = 0; y < half.height_; ++y) {
    const uint32_t* row0 = Row(std::min(2 * y, height_ - 1));
    const uint32_t* row1 = Row(std::min(2 * y + 1, height_ - 1));
    uint32_t* out = half.Row(y);
    for (int x = 0; x < half.width_; ++x) {
      const int x0 = std::min(2 * x, width_ - 1), x1 = std::min(2 * x + 1, width_ - 1);
      const uint32_t a = row0[x0], b = row0[x1], c = row1[x0], d = row1[x1];
      // Adding 2 before the shift rounds to nearest: 255, 0, 0, 0 gives 257 >> 2 = 64. The bits
      // that slide down from the upper lane are masked off below.
      const uint32_t odd =
          ((a & kLanes) + (b & kLanes) + (c & kLanes) + (d & kLanes) + 0x00020002) >> 2;
      const uint32_t even = (((a >> 8) & kLanes) + ((b >> 8) & kLanes) + ((c >> 8) & kLanes) +
                             ((d >> 8) & kLanes) + 0x00020002) >>
                            2;
      out[x] = (odd & kLanes) | ((even & kLanes) << 8);
    }
  }
  half.FindInk();
  return half;
}

// With y pointing down, a positive angle turns clockwise: (1, 0) goes to (cos, sin), which is
// below the x axis.
Affine Affine::Rotate(double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return {c, -s, 0, s, c, 0};
}

// The product applies f first and then this transform.
Affine Affine::operator*(const Affine& f) const {
  return {xx * f.xx + xy * f.yx, xx * f.xy + xy * f.yy, xx * f.x0 + xy * f.y0 + x0,
          yx * f.xx + yy * f.yx, yx * f.xy + yy * f.yy, yx * f.x0 + yy * f.y0 + y0};
}

bool Affine::Invert(Affine* inverse) const {
  const double det = xx * yy - xy * yx;
  // A transform that flattens the picture to a line or a point has no usable inverse, and
  // DrawPicture then draws nothing.
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
  const double ixx = yy / det, ixy = -xy / det, iyx = -yx / det, iyy = xx / det;
  *inverse = {ixx, ixy, -(ixx * x0 + ixy * y0), iyx, iyy, -(iyx * x0 + iyy * y0)};
  return std::isfinite(inverse->x0) && std::isfinite(inverse->y0);
}

IntRect PictureFootprint(const PaddedImage& source, const Affine& to_canvas, Sampling sampling,
                         const CoverageMask* mask, IntRect limit) {
  const IntRect ink = source.inked();
  if (ink.Empty()) return {};
  // Bilinear sampling spreads ink half a pixel beyond its edge; a whole pixel leaves room for
  // rounding. Ink from 2 to 6 at scale 0.5 grows to 1 to 7 and maps to 0.5 to 3.5, so it covers
  // canvas pixels 0 to 3.
  const double grow = sampling == Sampling::Bilinear ? 1 : 0;
  const double corners[4][2] = {{ink.x0 - grow, ink.y0 - grow},
                                {ink.x1 + grow, ink.y0 - grow},
                                {ink.x0 - grow, ink.y1 + grow},
                                {ink.x1 + grow, ink.y1 + grow}};
  double min_x = INFINITY, min_y = INFINITY, max_x = -INFINITY, max_y = -INFINITY;
  for (const auto& c : corners) {
    const double x = to_canvas.MapX(c[0], c[1]), y = to_canvas.MapY(c[0], c[1]);
    min_x = std::min(min_x, x), max_x = std::max(max_x, x);
    min_y = std::min(min_y, y), max_y = std::max(max_y, y);
  }
  if (mask != nullptr) limit = limit.Intersect(mask->rect);
  // The test is negated on purpose of its NaN result: corners that map to NaN leave the extents
  // infinite the wrong way round, and the footprint comes out empty.
  if (limit.Empty() ||
      !(max_x > limit.x0 && min_x < limit.x1 && max_y > limit.y0 && min_y < limit.y1))
    return {};
  return limit.Intersect({ToInt32(std::floor(min_x)), ToInt32(std::floor(min_y)),
                          ToInt32(std::ceil(max_x)), ToInt32(std::ceil(max_y))});
}

void DrawPicture(const Canvas& canvas, IntRect clip, const PaddedImage& source,
                 const Affine& to_canvas, Sampling sampling, const CoverageMask* mask) {
  const IntRect ink = source.inked();
  Affine inv;
  if (ink.Empty() || !to_canvas.Invert(&inv)) return;
  const bool bilinear = sampling == Sampling::Bilinear;
  const IntRect box =
      PictureFootprint(source, to_canvas, sampling, mask, clip.Intersect(canvas.visible));
  if (box.Empty()) return;

  // The source coordinates at which a sample can read ink.
  const double half = bilinear ? 0.5 : 0;
  const double u_lo = ink.x0 - half - (bilinear ? 0 : 1e-9), u_hi = ink.x1 + half;
  const double v_lo = ink.y0 - half - (bilinear ? 0 : 1e-9), v_hi = ink.y1 + half;
  constexpr double kOne = 65536;
  // The rounded steps can drift by half a unit per pixel, about 0.03 of a source pixel over 4096
  // pixels. Each row starts afresh from the exact transform, so the drift does not build up down
  // the picture.
  const int64_t du = std::llround(inv.xx * kOne), dv = std::llround(inv.yx * kOne);
  const int width = source.width(), height = source.height();

  for (int y = box.y0; y < box.y1; ++y) {
    const double cy = y + 0.5;
    double begin = box.x0, end = box.x1;
    Narrow(inv.xx, inv.xy * cy + inv.x0, u_lo, u_hi, &begin, &end);
    Narrow(inv.yx, inv.yy * cy + inv.y0, v_lo, v_hi, &begin, &end);
    // Narrow can return values far outside the box, so they are clamped before the conversion to
    // int.
    const int x_begin = int(std::clamp<double>(begin, box.x0, box.x1));
    const int x_end = int(std::clamp<double>(end, box.x0, box.x1));
    if (x_begin >= x_end) continue;
    uint32_t* out = canvas.Row(y);
    const int origin = canvas.visible.x0;
    const uint8_t* coverage = nullptr;
    int x_first = x_begin, x_last = x_end;
    if (mask != nullptr) {
      // Mask rows hold canvas x positions, while the coverage values are indexed from
      // mask->rect.x0. The box lies within the mask's rectangle, so the row index is in range.
      const auto [first, end] = mask->rows[size_t(y - mask->rect.y0)];
      x_first = std::max(x_begin, first);
      x_last = std::min(x_end, end);
      if (x_first >= x_last) continue;
      coverage = &mask->values[size_t(y - mask->rect.y0) * size_t(mask->rect.Width())];
    }
    int64_t u = std::llround(inv.MapX(x_first + 0.5, cy) * kOne);
    int64_t v = std::llround(inv.MapY(x_first + 0.5, cy) * kOne);
    // Trim the ends that sample outside the picture (and its clear border).
    int count = x_last - x_first;
    // Uses the same integer arithmetic as SampleRow, so rounding cannot make the two disagree.
    // Positions run in a straight line and the allowed area is a rectangle, so once both ends are
    // inside, the pixels between them are too.
    auto inside = [&](int64_t uu, int64_t vv) {
      if (bilinear) {
        const int64_t x0 = (uu - 32768) >> 16, y0 = (vv - 32768) >> 16;
        return x0 >= -1 && x0 < width && y0 >= -1 && y0 < height;
      }
      const int64_t sx = (uu - 1) >> 16, sy = (vv - 1) >> 16;
      return sx >= 0 && sx < width && sy >= 0 && sy < height;
    };
    while (count > 0 && !inside(u, v)) {
      u += du, v += dv, ++x_first, --count;
    }
    while (count > 0 && !inside(u + (count - 1) * du, v + (count - 1) * dv)) --count;
    if (count <= 0) continue;
    uint32_t* to = out + (x_first - origin);
    const uint8_t* cover = coverage != nullptr ? coverage + (x_first - mask->rect.x0) : nullptr;
    // The choice is made once per row, so the pixel loop carries no tests for sampling kind or
    // mask.
    if (bilinear) {
      if (cover != nullptr) {
        SampleRow<true, true>(to, cover, count, u, v, du, dv, source);
      } else {
        SampleRow<true, false>(to, cover, count, u, v, du, dv, source);
      }
    } else if (cover != nullptr) {
      SampleRow<false, true>(to, cover, count, u, v, du, dv, source);
    } else {
      SampleRow<false, false>(to, cover, count, u, v, du, dv, source);
    }
  }
}

// Trims the zeros at both ends of a row: with rect.x0 = 10, the values 0 9 0 7 0 give {11, 14}.
// Zeros in between are left to SampleRow. A row without coverage gives an empty span, which
// DrawPicture skips.
void CoverageMask::FindRows() {
  rows.assign(size_t(std::max(0, rect.Height())), {0, 0});
  for (int y = 0; y < rect.Height(); ++y) {
    const uint8_t* row = &values[size_t(y) * size_t(rect.Width())];
    int first = 0, end = rect.Width();
    while (first < end && row[first] == 0) ++first;
    while (end > first && row[end - 1] == 0) --end;
    rows[size_t(y)] = {rect.x0 + first, rect.x0 + end};
  }
}

Layer::Layer(cairo_surface_t* surface) {
  const Canvas c = CanvasOf(surface);
  for (int y = 0; y < c.visible.y1; ++y) {
    const uint32_t* row = c.Row(y);
    int x = 0;
    while (x < c.visible.x1) {
      const uint32_t alpha = row[x] >> 24;
      if (row[x] == 0) {
        ++x;
        continue;
      }
      // A run ends where pixels turn clear or switch between opaque and translucent. Two clear,
      // three opaque and one translucent pixel give a run of 3 at x = 2 and one of 1 at x = 5.
      const bool opaque = alpha == 255;
      int end = x + 1;
      while (end < c.visible.x1 && row[end] != 0 && ((row[end] >> 24) == 255) == opaque) ++end;
      runs_.push_back({y, x, end - x, opaque, pixels_.size()});
      pixels_.insert(pixels_.end(), row + x, row + end);
      x = end;
    }
  }
  IndexRows(c.visible.y1);
}

void Layer::IndexRows(int height) {
  // Entry y becomes the first run at or below row y, and the extra last entry is the run count.
  // With 4 rows and runs on rows 1, 1 and 3, the result is {0, 0, 2, 2, 3}. This needs the runs
  // sorted by row, as both constructors add them.
  row_first_.assign(size_t(height) + 1, runs_.size());
  for (size_t i = runs_.size(); i-- > 0;) row_first_[size_t(runs_[i].y)] = i;
  for (int y = height; y-- > 0;)
    row_first_[size_t(y)] = std::min(row_first_[size_t(y)], row_first_[size_t(y) + 1]);
}

Layer::Layer(cairo_surface_t* surface, uint32_t underlay_argb) {
  const Canvas c = CanvasOf(surface);
  const int width = c.visible.x1;
  pixels_.reserve(size_t(width) * size_t(c.visible.y1));
  for (int y = 0; y < c.visible.y1; ++y) {
    const uint32_t* row = c.Row(y);
    // Over an opaque underlay the blended pixels are opaque too, so a full-width run per row can
    // be copied without blending.
    runs_.push_back({y, 0, width, true, pixels_.size()});
    for (int x = 0; x < width; ++x) pixels_.push_back(Over(row[x], underlay_argb));
  }
  IndexRows(c.visible.y1);
}

void Layer::DrawOver(const Canvas& canvas) const {
  const IntRect& v = canvas.visible;
  if (runs_.empty()) return;
  const int rows = int(row_first_.size()) - 1;
  // Rows are clamped to the layer's height, so a canvas that lies wholly above or below it selects
  // no runs.
  const size_t first = row_first_[size_t(std::clamp(v.y0, 0, rows))];
  const size_t end = row_first_[size_t(std::clamp(v.y1, 0, rows))];
  for (size_t i = first; i < end; ++i) {
    const Run& run = runs_[i];
    const int x0 = std::max(run.x, v.x0), x1 = std::min(run.x + run.length, v.x1);
    if (x0 >= x1) continue;
    const uint32_t* from = &pixels_[run.first + size_t(x0 - run.x)];
    uint32_t* to = canvas.Row(run.y) + (x0 - v.x0);
    if (run.opaque) {
      std::memcpy(to, from, size_t(x1 - x0) * 4);
    } else {
      for (int i = 0; i < x1 - x0; ++i) to[i] = Over(from[i], to[i]);
    }
  }
}

// Overwrites rather than blends, so a value of 0 clears the area. The rectangle is clipped to the
// canvas first.
void Fill(const Canvas& canvas, IntRect rect, uint32_t argb) {
  rect = rect.Intersect(canvas.visible);
  for (int y = rect.y0; y < rect.y1; ++y) {
    uint32_t* row = canvas.Row(y);
    std::fill(row + (rect.x0 - canvas.visible.x0), row + (rect.x1 - canvas.visible.x0), argb);
  }
}

}  // namespace host::render
