// The pixel work of drawing a placement at its placed size, without cairo:
// pictures turned, scaled and moved with bilinear or nearest-pixel
// sampling, seen through a coverage mask, and layers made once and laid
// over a region again and again. Everything works on premultiplied ARGB32
// (cairo's CAIRO_FORMAT_ARGB32) and touches only the pixels it is given, so
// that several threads can draw disjoint parts of one window at once.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace host::render {

// Half-open pixel rectangle [x0, x1) x [y0, y1).
struct IntRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  int Width() const { return x1 - x0; }
  int Height() const { return y1 - y0; }
  IntRect Intersect(const IntRect& other) const;
  IntRect Union(const IntRect& other) const;  // of two non-empty rectangles
  bool operator==(const IntRect&) const = default;
};

// Pixels one draws on: the visible part of a placement, in placement
// coordinates, stored from `pixels` with `stride` pixels per row.
struct Canvas {
  uint32_t* pixels = nullptr;  // pixel (visible.x0, visible.y0)
  int stride = 0;              // in pixels
  IntRect visible;
  // Row y from column visible.x0 on.
  uint32_t* Row(int y) const { return pixels + std::ptrdiff_t(y - visible.y0) * stride; }
};

// Canvas over an ARGB32 cairo surface, whole, as coordinates from 0.
Canvas CanvasOf(cairo_surface_t* surface);

// A picture ready to be sampled: premultiplied pixels with one clear pixel
// all around, so that bilinear sampling at the edges reads clear.
class PaddedImage {
 public:
  PaddedImage() = default;
  PaddedImage(int width, int height);
  // Copies an ARGB32 surface (or a part of it).
  static PaddedImage FromSurface(cairo_surface_t* surface, IntRect part);

  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return width_ + 2; }
  const uint32_t* Row(int y) const { return &pixels_[size_t(y + 1) * stride() + 1]; }
  uint32_t* Row(int y) { return &pixels_[size_t(y + 1) * stride() + 1]; }
  // The smallest rectangle holding every pixel that is not clear.
  const IntRect& inked() const { return inked_; }
  void FindInk();

  // Each pixel the mean of a 2 x 2 block, the size halved (rounded up; an
  // odd last row or column averaged with itself).
  PaddedImage Halved() const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
  IntRect inked_;
};

// x' = xx x + xy y + x0, y' = yx x + yy y + y0.
struct Affine {
  double xx = 1, xy = 0, x0 = 0, yx = 0, yy = 1, y0 = 0;
  static Affine Translate(double dx, double dy) { return {1, 0, dx, 0, 1, dy}; }
  static Affine Scale(double sx, double sy) { return {sx, 0, 0, 0, sy, 0}; }
  static Affine Rotate(double radians);  // clockwise on the screen (y down)
  // This after `first`: (this * first)(p) = this(first(p)).
  Affine operator*(const Affine& first) const;
  bool Invert(Affine* inverse) const;
  double MapX(double x, double y) const { return xx * x + xy * y + x0; }
  double MapY(double x, double y) const { return yx * x + yy * y + y0; }
};

// Coverage of a canvas' pixels: 255 fully inside, 0 outside; pixels out of
// `rect` are outside.
struct CoverageMask {
  IntRect rect;
  std::vector<uint8_t> values;  // rect.Width() per row
  // Per row of rect, the columns [first, end) outside which it is 0.
  std::vector<std::pair<int, int>> rows;
  void FindRows();
  uint8_t At(int x, int y) const {
    return values[size_t(y - rect.y0) * size_t(rect.Width()) + size_t(x - rect.x0)];
  }
};

enum class Sampling { Nearest, Bilinear };

// Lays `source`, mapped into canvas coordinates by `to_canvas` (continuous
// coordinates: picture pixel (i, j) covers [i, i + 1) x [j, j + 1)), over
// the canvas within `clip`, optionally seen through `mask`.
void DrawPicture(const Canvas& canvas, IntRect clip, const PaddedImage& source,
                 const Affine& to_canvas, Sampling sampling, const CoverageMask* mask = nullptr);

// The canvas pixels DrawPicture can change, within `limit`.
IntRect PictureFootprint(const PaddedImage& source, const Affine& to_canvas, Sampling sampling,
                         const CoverageMask* mask, IntRect limit);

// A picture that covers part of a placement and never moves, stored as
// runs of opaque and partly clear pixels so that laying it over a canvas
// copies what it hides and blends only its soft edges.
class Layer {
 public:
  Layer() = default;
  // From an ARGB32 surface of the placement's size; clear pixels are dropped.
  explicit Layer(cairo_surface_t* surface);
  // Fully opaque: the surface laid over `underlay_argb` (opaque, premultiplied).
  Layer(cairo_surface_t* surface, uint32_t underlay_argb);

  bool empty() const { return runs_.empty(); }
  void DrawOver(const Canvas& canvas) const;

 private:
  struct Run {
    int y, x, length;
    bool opaque;
    size_t first;  // index into pixels_
  };
  void IndexRows(int height);

  std::vector<Run> runs_;
  std::vector<size_t> row_first_;  // per row, its first run; one more at the end
  std::vector<uint32_t> pixels_;
};

// Fills a canvas rectangle with one premultiplied colour.
void Fill(const Canvas& canvas, IntRect rect, uint32_t argb);

// src OVER dst for premultiplied pixels.
uint32_t Over(uint32_t source, uint32_t destination);

}  // namespace host::render
